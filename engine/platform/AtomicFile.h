#pragma once
// Whole-file reads and crash-safe replacement of files the game writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// Replaces `path` by `bytes`: writes a new file in the same directory, flushes
// it and the directory to disk, then renames it over the old one, so a crash at
// any moment leaves either the old or the new contents. Only a regular file or a
// new path is written (CheckReplaceable). The new file is named
// ".<name>.<six letters or digits>.partial", a shape no file of the player's
// has, and is held locked until renamed or removed. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Throws std::system_error unless `path` is a regular file or names nothing:
// a device, FIFO, socket, directory or symbolic link there is never replaced
// (a file written through a link would land in another file; a device node
// replaced by a file is lost). The message names the path and what it is.
void CheckReplaceable(const std::filesystem::path& path);

// Called after every replacement with the file's path; none by default. The
// browser back end keeps its persistent storage in step with the files here.
void SetFileReplacedHook(std::function<void(const std::filesystem::path&)> hook);

// Far above any file the game itself writes; a larger file is refused unread.
inline constexpr size_t kDefaultReadLimit = size_t(64) << 20;

// The whole file. Only a regular file of at most `maxBytes` is read; a FIFO,
// device or directory is refused without blocking on it. Throws
// std::system_error when the file cannot be opened or read, is of another
// kind, or is too large.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path,
                                   size_t maxBytes = kDefaultReadLimit);

// Moves `path` aside to "<path>.<label>-<UTC time>" (with a counter when that
// name is taken), never over an existing file, and keeps only the newest
// `keep` such copies, the one just made always among them. Which copies are
// newest is told by the time each was moved here as the file system recorded
// it, not by the stamp in its name: a clock set wrong, or a copy put back by
// hand, must not push the new copy out. Returns the new name. Throws
// std::system_error.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string_view label,
                                   size_t keep);

// The clocks SetFileAside reads, so that tests can make copies in different
// seconds without waiting for them to pass: the wall clock its names are
// stamped from (seconds since 1970, UTC) and the file system's record of when a
// copy was moved there (seconds and nanoseconds). An empty function is the real clock.
struct SetAsideClocks {
    std::function<int64_t()> now;
    std::function<std::pair<int64_t, long>(const std::filesystem::path&)> movedAt;
};
void SetSetAsideClocks(SetAsideClocks clocks);

// The moment this program started.
std::filesystem::file_time_type ProgramStart();

// Removes temporaries of WriteFileAtomically for `path` left by a process
// killed mid-write: files of the temporaries' own name shape, last written
// over a second before `olderThan`, that no writer holds. A file of any other name is the
// player's and stays. Never throws.
void RemoveStaleTemporaries(const std::filesystem::path& path,
                            std::filesystem::file_time_type olderThan = ProgramStart());

} // namespace engine
