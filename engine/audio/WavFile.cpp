/*
 * Converts a mono float clip to the bytes of a 16-bit PCM WAV file and back. Encoding appends a
 * 44-byte header and then the samples to one byte vector; writing passes those bytes to the atomic
 * file replacement and turns a system error into a log line and false. Decoding walks the chunks
 * from byte 12, needs the format chunk before the data chunk, and returns at the first data chunk.
 * Both directions scale by 32767 and build multi-byte numbers lowest byte first, whatever the
 * machine's own order.
 */
#include "engine/audio/WavFile.h"

#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <system_error>

namespace engine {

namespace {

void Put16(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(uint8_t(v));
    out.push_back(uint8_t(v >> 8));
}

void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, v & 0xffff);
    Put16(out, v >> 16);
}

void PutTag(std::vector<uint8_t>& out, const char* tag) {
    for (int k = 0; k < 4; ++k)
        out.push_back(uint8_t(tag[k]));
}

// Goes from the highest byte down, so 0x44 0xAC reads as 0xAC44, 44100. Nothing here checks
// bounds: the caller must know that `at + bytes` stays inside the buffer.
uint32_t Get(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int k = bytes - 1; k >= 0; --k)
        v = (v << 8) | b[at + size_t(k)];
    return v;
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

} // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    const uint32_t rate = uint32_t(std::max(1, clip.sampleRate));
    const uint32_t dataBytes = uint32_t(clip.samples.size() * 2);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    PutTag(out, "RIFF");
    // The RIFF size leaves out its own tag and itself: 44 - 8 = 36 header bytes, plus the samples.
    Put32(out, 36 + dataBytes);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    Put32(out, 16);
    Put16(out, 1); // PCM
    Put16(out, 1); // mono
    Put32(out, rate);
    Put32(out, rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    PutTag(out, "data");
    Put32(out, dataBytes);
    for (float s : clip.samples) {
        // A NaN would pass through the clamp, and lround has no defined result for it; infinities
        // also become silence, not full scale.
        const float clamped = std::clamp(std::isfinite(s) ? s : 0.0f, -1.0f, 1.0f);
        Put16(out, uint16_t(int16_t(std::lround(clamped * 32767.0f))));
    }
    return out;
}

bool WriteWav(const std::filesystem::path& path, const AudioClip& clip) {
    try {
        WriteFileAtomically(path, EncodeWav(clip));
        return true;
    } catch (const std::system_error& e) {
        Log::Error("cannot write " + path.string() + ": " + e.what());
        return false;
    }
}

std::optional<AudioClip> DecodeWav(const std::vector<uint8_t>& b, std::string* error) {
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4)) {
        Fail(error, "not a RIFF WAVE file");
        return std::nullopt;
    }
    int channels = 0, bits = 0;
    AudioClip clip;
    bool haveFormat = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Get(b, at + 4, 4);
        const size_t body = at + 8;
        // Subtracting, which the loop condition keeps from going below zero, avoids a sum that a
        // huge size could wrap. A chunk cut short by the file's end stops the walk.
        if (size > b.size() - body) break;
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            if (Get(b, body, 2) != 1) {
                Fail(error, "not PCM");
                return std::nullopt;
            }
            channels = int(Get(b, body + 2, 2));
            clip.sampleRate = int(Get(b, body + 4, 4));
            bits = int(Get(b, body + 14, 2));
            haveFormat = true;
        } else if (!std::memcmp(b.data() + at, "data", 4)) {
            if (!haveFormat || bits != 16 || channels < 1 || clip.sampleRate < 1) {
                Fail(error, "only 16-bit PCM is read");
                return std::nullopt;
            }
            const size_t frames = size / (2 * size_t(channels));
            clip.samples.resize(frames);
            for (size_t f = 0; f < frames; ++f) {
                float sum = 0;
                for (int c = 0; c < channels; ++c)
                    sum +=
                        float(int16_t(Get(b, body + (f * size_t(channels) + size_t(c)) * 2, 2))) /
                        32767.0f;
                clip.samples[f] = sum / float(channels);
            }
            return clip;
        }
        // Chunks start on even offsets and the size omits the pad byte: a body at 20 of size 5
        // leads to 26.
        at = body + size + (size & 1);
    }
    Fail(error, "no sample data");
    return std::nullopt;
}

} // namespace engine
