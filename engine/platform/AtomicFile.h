#pragma once
// Whole-file reads and crash-safe replacement of files the game writes.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// Replaces `path` by `bytes`: writes a new file in the same directory, flushes
// it to disk, then renames it over the old one, so a crash at any moment
// leaves either the old or the new contents. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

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
// `keep` such copies. Returns the new name. Throws std::system_error.
std::filesystem::path SetFileAside(const std::filesystem::path& path, std::string_view label,
                                   size_t keep);

// Removes temporaries of WriteFileAtomically for `path` that no writer holds
// any more (left by a process killed mid-write). Never throws.
void RemoveStaleTemporaries(const std::filesystem::path& path);

} // namespace engine
