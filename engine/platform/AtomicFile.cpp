#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <stdexcept>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <tuple>
#include <unistd.h>

namespace engine {
namespace {

// Temporaries written since then may belong to another instance that is
// writing them right now.
const std::filesystem::file_time_type kProgramStart = std::filesystem::file_time_type::clock::now();
// File times are taken from a coarser clock than now(), a tick or so behind it:
// a file written just after the start may carry a time just before it.
constexpr std::chrono::seconds kFileClockLag{1};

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

constexpr std::string_view kTemporarySuffix = ".partial";
constexpr size_t kTemporaryLetters = 6; // what mkstemps fills in

// ".<file>.XXXXXX.partial": the hidden prefix and the suffix together are the
// mark of a temporary; a player's own copy beside the save has neither.
std::string TemporaryPattern(const std::string& file) {
    return "." + file + "." + std::string(kTemporaryLetters, 'X') + std::string(kTemporarySuffix);
}

bool IsTemporaryOf(const std::string& name, const std::string& file) {
    const std::string pattern = TemporaryPattern(file);
    if (name.size() != pattern.size()) return false;
    const size_t letters = 1 + file.size() + 1;
    if (name.compare(0, letters, pattern, 0, letters) != 0 ||
        name.compare(letters + kTemporaryLetters, std::string::npos, kTemporarySuffix) != 0)
        return false;
    return std::all_of(name.begin() + std::ptrdiff_t(letters),
                       name.begin() + std::ptrdiff_t(letters + kTemporaryLetters),
                       [](unsigned char c) { return std::isalnum(c); });
}

SetAsideClocks& Clocks() {
    static SetAsideClocks clocks;
    return clocks;
}

std::string UtcStamp() {
    const std::time_t now = Clocks().now ? std::time_t(Clocks().now()) : std::time(nullptr);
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

bool AllDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// "20261225T205147Z", as UtcStamp writes it.
bool IsStamp(std::string_view text) {
    return text.size() == 16 && AllDigits(text.substr(0, 8)) && text[8] == 'T' &&
           AllDigits(text.substr(9, 6)) && text[15] == 'Z';
}

struct CopyAside {
    std::filesystem::path path;
    std::string stamp;
    long counter = 0;
    timespec changed{}; // when the file system last changed the entry: when it was moved here
};

bool MovedEarlier(const CopyAside& a, const CopyAside& b) {
    if (a.changed.tv_sec != b.changed.tv_sec) return a.changed.tv_sec < b.changed.tv_sec;
    if (a.changed.tv_nsec != b.changed.tv_nsec) return a.changed.tv_nsec < b.changed.tv_nsec;
    // The same tick of a coarse clock: the names were given in order within one run.
    return std::tie(a.stamp, a.counter) < std::tie(b.stamp, b.counter);
}

// Copies set aside under `prefix`, oldest first. Only names of exactly the
// shape SetFileAside gives count; anything else beside them is left alone.
std::vector<CopyAside> CopiesAside(const std::filesystem::path& dir, const std::string& prefix) {
    std::vector<CopyAside> copies;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(dir.empty() ? "." : dir, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < prefix.size() + 16 || name.compare(0, prefix.size(), prefix) != 0)
            continue;
        CopyAside copy{entry.path(), name.substr(prefix.size(), 16)};
        const std::string_view rest = std::string_view(name).substr(prefix.size() + 16);
        if (!IsStamp(copy.stamp)) continue;
        if (!rest.empty()) {
            if (rest[0] != '-' || rest.size() > 6 || !AllDigits(rest.substr(1))) continue;
            copy.counter = std::stol(std::string(rest.substr(1)));
        }
        struct stat info {};
        if (::lstat(copy.path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        copy.changed = info.st_ctim;
        if (Clocks().movedAt) {
            const auto [seconds, nanoseconds] = Clocks().movedAt(copy.path);
            copy.changed = timespec{std::time_t(seconds), nanoseconds};
        }
        copies.push_back(std::move(copy));
    }
    std::sort(copies.begin(), copies.end(), MovedEarlier);
    return copies;
}

// The error of a path that is not a file the program may replace.
class FileKindCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "file kind"; }
    std::string message(int) const override {
        return "only a regular file or a new path is written";
    }
};

const std::error_category& FileKind() {
    static const FileKindCategory category;
    return category;
}

const char* KindName(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of another kind";
}

std::function<void(const std::filesystem::path&)>& ReplacedHook() {
    static std::function<void(const std::filesystem::path&)> hook;
    return hook;
}

} // namespace

void SetFileReplacedHook(std::function<void(const std::filesystem::path&)> hook) {
    ReplacedHook() = std::move(hook);
}

void CheckReplaceable(const std::filesystem::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT) return; // a new file
        Throw("cannot look at", path);
    }
    if (S_ISREG(info.st_mode)) return;
    throw std::system_error(1, FileKind(),
                            "not written: " + path.string() + " is " + KindName(info.st_mode));
}

void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    CheckReplaceable(path);
    std::string temp = (path.parent_path() / TemporaryPattern(path.filename().string())).string();
    const int fd = ::mkstemps(temp.data(), int(kTemporarySuffix.size()));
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
    if (!S_ISREG(info.st_mode))
        throw std::runtime_error(path.string() + " is " + KindName(info.st_mode) +
                                 ", not a regular file");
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
    // Counted on from the highest counter of this second, so names stay unique.
    long counter = 0;
    for (const CopyAside& copy : CopiesAside(dir, prefix))
        if (copy.stamp == stamp) counter = std::max(counter, copy.counter + 1);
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
    std::vector<CopyAside> older = CopiesAside(dir, prefix);
    std::erase_if(older, [&](const CopyAside& copy) { return copy.path == aside; });
    for (size_t i = 0; i + std::max<size_t>(keep, 1) <= older.size(); ++i) {
        std::error_code ignored; // an old copy that stays is no loss
        std::filesystem::remove(older[i].path, ignored);
    }
    return aside;
}

void SetSetAsideClocks(SetAsideClocks clocks) {
    Clocks() = std::move(clocks);
}

std::filesystem::file_time_type ProgramStart() {
    return kProgramStart;
}

void RemoveStaleTemporaries(const std::filesystem::path& path,
                            std::filesystem::file_time_type olderThan) {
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
        std::error_code timeError;
        const auto written = std::filesystem::last_write_time(temp, timeError);
        const bool old = !timeError && written + kFileClockLag < olderThan;
        if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 1 && old &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0)
            ::unlink(temp.c_str());
        ::close(fd);
    }
}

} // namespace engine
