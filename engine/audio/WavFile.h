#pragma once
// 16-bit PCM WAV files: what a headless run would have played, written for
// whoever wants to listen or measure, and read back by tests.
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// A mono clip as the bytes of a WAV file (samples clamped to [-1, 1]).
std::vector<uint8_t> EncodeWav(const AudioClip& clip);
// Replaces `path` atomically. False, with a log line, when it cannot be written.
bool WriteWav(const std::filesystem::path& path, const AudioClip& clip);

// A 16-bit PCM file, its channels averaged to mono; nothing, with `error` set, for
// anything else.
std::optional<AudioClip> DecodeWav(const std::vector<uint8_t>& bytes, std::string* error = nullptr);

} // namespace engine
