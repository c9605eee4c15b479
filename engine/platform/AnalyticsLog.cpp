#include "engine/platform/AnalyticsLog.h"

#include "engine/core/Log.h"
#include "engine/platform/WriteFailures.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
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

// True when the file is empty or its last byte ends a line.
bool EndsWithNewline(int fd) {
    off_t size = ::lseek(fd, 0, SEEK_END);
    if (size <= 0) return true;
    char last = '\n';
    return ::pread(fd, &last, 1, size - 1) != 1 || last == '\n';
}

bool AppendLine(const std::filesystem::path& file, std::string line, std::string& error) {
    // Non-blocking, so that a FIFO or device in its place can never hang the game.
    int fd =
        ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = "not a regular file";
        ::close(fd);
        return false;
    }
    if (!EndsWithNewline(fd)) line.insert(line.begin(), '\n');
    bool ok = WriteAll(fd, line);
    if (!ok) error = std::strerror(errno);
    ::close(fd);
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
