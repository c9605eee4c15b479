#pragma once
// Whole-file reads and crash-safe replacement of files the game writes.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <span>
#include <vector>

namespace engine {

// Replaces `path` by `bytes`: writes a new file in the same directory, flushes
// it to disk, then renames it over the old one, so a crash at any moment
// leaves either the old or the new contents. Throws std::system_error.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes);

// Called after every replacement with the file's path; none by default. The
// browser back end keeps its persistent storage in step with the files here.
void SetFileReplacedHook(std::function<void(const std::filesystem::path&)> hook);

// The whole file. Throws std::system_error when it cannot be opened or read.
std::vector<uint8_t> ReadWholeFile(const std::filesystem::path& path);

} // namespace engine
