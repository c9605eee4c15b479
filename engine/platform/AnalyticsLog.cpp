#include "engine/platform/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WriteFailures.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

struct LogState {
    std::mutex mutex;
    std::filesystem::path directory;
    uint64_t sequence = 0;
};

LogState& State() {
    static LogState state;
    return state;
}

bool WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

off_t FileSize(int fd) {
    struct stat info {};
    return ::fstat(fd, &info) == 0 ? info.st_size : -1;
}

// The offset just past the last newline before `end`: 0 when there is none.
off_t EndOfLastWholeLine(int fd, off_t end) {
    char buffer[4096];
    while (end > 0) {
        const off_t start = end > off_t(sizeof buffer) ? end - off_t(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, size_t(end - start), start);
        if (n != end - start) return -1;
        for (ssize_t i = n; i > 0; --i)
            if (buffer[i - 1] == '\n') return start + i;
        end = start;
    }
    return 0;
}

// A last line without its newline was cut off mid-write; no reader can use it.
bool DropTornLine(int fd, std::string& error) {
    const off_t size = FileSize(fd);
    if (size <= 0) return size == 0;
    char last = '\n';
    if (::pread(fd, &last, 1, size - 1) != 1) {
        error = std::strerror(errno);
        return false;
    }
    if (last == '\n') return true;
    const off_t whole = EndOfLastWholeLine(fd, size);
    if (whole < 0 || ::ftruncate(fd, whole) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return true;
}

// Replaces the file by its newest KeptBytes, from the first line that starts
// within them: whole lines only, and atomically, so a crash keeps the old file.
bool RollOver(int fd, const std::filesystem::path& file, std::string& error) {
    const off_t size = FileSize(fd);
    const off_t from =
        size > off_t(AnalyticsLog::KeptBytes) ? size - off_t(AnalyticsLog::KeptBytes) : 0;
    std::vector<uint8_t> tail(size_t(size - from));
    if (::pread(fd, tail.data(), tail.size(), from) != ssize_t(tail.size())) {
        error = std::strerror(errno);
        return false;
    }
    if (from > 0) {
        const auto newline = std::find(tail.begin(), tail.end(), uint8_t('\n'));
        tail.erase(tail.begin(), newline == tail.end() ? tail.end() : newline + 1);
    }
    try {
        WriteFileAtomically(file, tail);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The log file opened and locked for appending; -1 with `error` set when it
// cannot be. Another instance may have rolled the file over while this one
// waited for the lock: then the file at the path is a new one, and it is
// opened again.
int OpenLocked(const std::filesystem::path& file, std::string& error) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        // Non-blocking, so that a FIFO or device in its place can never hang the game;
        // never through a link, whose target is some other file.
        const int fd = ::open(
            file.c_str(),
            O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY | O_NOFOLLOW, 0644);
        if (fd < 0) {
            error =
                errno == ELOOP ? "a symbolic link, which is not followed" : std::strerror(errno);
            return -1;
        }
        struct stat opened {
        }, current{};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            error = "not a regular file";
            ::close(fd);
            return -1;
        }
        // A file of more than one name is someone else's too: appending to it,
        // or cutting its torn last line, would change that other file.
        if (opened.st_nlink > 1) {
            error = "a file with other names (hard links), which is not written";
            ::close(fd);
            return -1;
        }
        if (::flock(fd, LOCK_EX) == 0 && ::lstat(file.c_str(), &current) == 0 &&
            current.st_ino == opened.st_ino && current.st_dev == opened.st_dev)
            return fd;
        ::close(fd);
    }
    error = "the file keeps being replaced";
    return -1;
}

bool AppendLine(const std::filesystem::path& file, const std::string& line, std::string& error) {
    int fd = OpenLocked(file, error);
    if (fd < 0) return false;
    bool ok = DropTornLine(fd, error);
    if (ok && uintmax_t(FileSize(fd)) + line.size() > AnalyticsLog::RollOverBytes) {
        ok = RollOver(fd, file, error);
        ::close(fd); // and with it the lock of the file that was replaced
        fd = ok ? OpenLocked(file, error) : -1;
        ok = fd >= 0;
    }
    const off_t before = ok ? FileSize(fd) : 0;
    if (ok && !WriteAll(fd, line)) {
        error = std::strerror(errno);
        ok = false;
        // Whole lines only: take back what part of this one got onto the disk.
        [[maybe_unused]] const int ignored = ::ftruncate(fd, before);
    }
    if (fd >= 0) ::close(fd);
    return ok;
}

} // namespace

void AnalyticsLog::SetDirectory(const std::filesystem::path& directory) {
    std::lock_guard lock(State().mutex);
    State().directory = directory;
}

std::filesystem::path AnalyticsLog::Directory() {
    std::lock_guard lock(State().mutex);
    return State().directory;
}

std::filesystem::path AnalyticsLog::FilePath() {
    std::lock_guard lock(State().mutex);
    if (State().directory.empty()) return {};
    return State().directory / FileName;
}

uint64_t AnalyticsLog::Append(std::string_view sdk, std::string_view operation,
                              const nlohmann::ordered_json& arguments,
                              const std::optional<std::string>& name) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    nlohmann::ordered_json record = {{"seq", ++state.sequence},
                                     {"sdk", sdk},
                                     {"operation", operation},
                                     {"arguments", arguments}};
    if (name) record["name"] = *name;
    // Invalid UTF-8 in a name is replaced rather than thrown on.
    std::string line =
        record.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    Log::Development("Analytics: " + line);
    if (state.directory.empty()) return state.sequence;

    std::string error;
    if (!AppendLine(state.directory / FileName, line + '\n', error))
        WriteFailures::Report("Analytics Log Writing Error = ",
                              (state.directory / FileName).string() + ": " + error);
    return state.sequence;
}

uint64_t AnalyticsLog::LastSequence() {
    std::lock_guard lock(State().mutex);
    return State().sequence;
}

double AnalyticsLog::FloatArgument(float value) {
    // The shortest text that reads back as the same float, read as a double.
    return std::strtod(fmt::format("{}", value).c_str(), nullptr);
}

void AnalyticsLog::ResetSequence() {
    std::lock_guard lock(State().mutex);
    State().sequence = 0;
}

} // namespace engine
