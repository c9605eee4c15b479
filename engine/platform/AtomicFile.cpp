#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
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

// The names mkstemp gives: "<file>." and six letters or digits.
bool IsTemporaryOf(const std::string& name, const std::string& file) {
    if (name.size() != file.size() + 7 || name.compare(0, file.size(), file) != 0 ||
        name[file.size()] != '.')
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(file.size()) + 1, name.end(),
                       [](unsigned char c) { return std::isalnum(c); });
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

// Moves `from` to `to` unless `to` exists; false when it does.
bool MoveWithoutReplacing(const std::filesystem::path& from, const std::filesystem::path& to) {
    if (::link(from.c_str(), to.c_str()) == 0) {
        if (::unlink(from.c_str()) != 0) Throw("cannot remove", from);
        return true;
    }
    if (errno == EEXIST) return false;
    // Some file systems have no hard links: check, then rename.
    struct stat existing {};
    if (::lstat(to.c_str(), &existing) == 0) return false;
    if (::rename(from.c_str(), to.c_str()) != 0) Throw("cannot move aside", from);
    return true;
}

// Copies set aside under `prefix`, oldest first: the stamp, then the counter.
std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>>
CopiesAside(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<std::pair<std::pair<std::string, long>, std::filesystem::path>> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        const std::string stamp = name.substr(prefix.size(), 16);
        const std::string rest = name.substr(prefix.size() + 16);
        long counter = 0;
        if (!rest.empty()) {
            const bool digits = std::all_of(rest.begin() + 1, rest.end(),
                                            [](unsigned char c) { return std::isdigit(c); });
            if (rest[0] != '-' || rest.size() < 2 || rest.size() > 6 || !digits) continue;
            counter = std::stol(rest.substr(1));
        }
        copies.push_back({{stamp, counter}, entry.path()});
    }
    std::sort(copies.begin(), copies.end());
    return copies;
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
    // Held until the file is closed: a temporary nobody holds is an orphan.
    ::flock(fd, LOCK_EX);
    bool open = true;
    // Failures name the file being replaced, not the temporary: the same fault
    // then reads the same at every attempt.
    try {
        WriteAll(fd, bytes, path);
        if (::fsync(fd) != 0) Throw("cannot flush", path);
        ::fchmod(fd, 0644); // mkstemp makes it private; keep the usual file mode
        open = false;
        if (::close(fd) != 0) Throw("cannot close", path);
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

std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path, size_t maxBytes) {
    // Look before opening: opening a device or a FIFO may block or have effects.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Throw("cannot open", path);
    if (!S_ISREG(info.st_mode)) throw std::runtime_error(path.string() + " is not a regular file");
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) Throw("cannot open", path);
    const auto refuse = [&](const std::string& why) {
        ::close(fd);
        throw std::runtime_error(path.string() + " " + why);
    };
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) refuse("is not a regular file");
    const auto tooLarge = "is larger than the " + std::to_string(maxBytes) + " bytes accepted";
    if (uint64_t(info.st_size) > maxBytes) refuse(tooLarge);
    std::vector<uint8_t> bytes;
    bytes.reserve(size_t(info.st_size));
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
        if (bytes.size() + size_t(n) > maxBytes) refuse(tooLarge); // it grew while being read
        bytes.insert(bytes.end(), buffer, buffer + n);
    }
    ::close(fd);
    return bytes;
}

std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string_view label,
                                   size_t keep) {
    const std::string prefix = path.filename().string() + "." + std::string(label) + "-";
    const std::filesystem::path dir = path.parent_path();
    const std::string stamp = UtcStamp();
    // Counted on from the newest copy of this second, so names keep their order.
    long counter = 0;
    for (const auto& [key, copy] : CopiesAside(dir, prefix))
        if (key.first == stamp) counter = std::max(counter, key.second + 1);
    std::filesystem::path aside;
    for (;; ++counter) {
        if (counter > 99999) {
            errno = EEXIST;
            Throw("no free name to set aside", path);
        }
        std::string name = prefix + stamp;
        if (counter > 0) name.append("-").append(std::to_string(counter));
        aside = dir / name;
        if (MoveWithoutReplacing(path, aside)) break;
    }
    auto copies = CopiesAside(dir, prefix);
    for (size_t i = 0; i + keep < copies.size(); ++i) {
        std::error_code ignored; // an old copy that stays is no loss
        std::filesystem::remove(copies[i].second, ignored);
    }
    return aside;
}

void RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string file = path.filename().string();
    const std::filesystem::path dir = path.parent_path();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::filesystem::path temp = entry.path();
        if (!IsTemporaryOf(temp.filename().string(), file)) continue;
        const int fd = ::open(temp.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // A writer holds its temporary locked until it has renamed it.
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temp.c_str());
        ::close(fd);
    }
}

} // namespace engine
