#include "engine/platform/AtomicFile.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace engine {
namespace {

[[noreturn]] void Throw(const std::string& what, const std::filesystem::path& path) {
    throw std::system_error(errno, std::generic_category(), what + " " + path.string());
}

void WriteAll(int fd, std::span<const uint8_t> bytes, const std::filesystem::path& path) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            Throw("cannot write", path);
        }
        done += size_t(n);
    }
}

// Makes the rename itself durable; failure here loses no data, so it is not reported.
void SyncDirectory(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

std::function<void(const std::filesystem::path&)>& ReplacedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

} // namespace

void SetFileReplacedHook(std::function<void(const std::filesystem::path&)> hook) {
    ReplacedHook() = std::move(hook);
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::string temp = path.string() + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) Throw("cannot create a temporary file beside", path);
    bool open = true;
    try {
        WriteAll(fd, bytes, temp);
        if (::fsync(fd) != 0) Throw("cannot flush", temp);
        ::fchmod(fd, 0644); // mkstemp makes it private; keep the usual file mode
        open = false;
        if (::close(fd) != 0) Throw("cannot close", temp);
    } catch (...) {
        if (open) ::close(fd);
        ::unlink(temp.c_str());
        throw;
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        errno = error;
        Throw("cannot replace", path);
    }
    SyncDirectory(path.parent_path());
    if (ReplacedHook()) ReplacedHook()(path);
}

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) Throw("cannot open", path);
    std::vector<uint8_t> bytes;
    uint8_t buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            errno = error;
            Throw("cannot read", path);
        }
        if (n == 0) break;
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

} // namespace engine
