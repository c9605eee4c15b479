#include "engine/render/ModelImage.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace engine {

namespace {

uint32_t BigEndian32(const unsigned char* p) {
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// The decoder grows its buffer to what a PNG chunk's length field claims
// before it reads the chunk, so a few bytes claiming 2 GB would allocate that
// much. Every chunk must lie inside the bytes we have.
bool IsPng(const unsigned char* bytes, std::size_t size);

void RequireChunksInside(const unsigned char* bytes, std::size_t size) {
    if (!IsPng(bytes, size)) return; // not a PNG: JPEG reads as it goes
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::size_t length = BigEndian32(bytes + at);
        if (length > size - at - 8) throw ModelImageError("has a PNG chunk longer than the file");
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return;
        at += 12 + length; // length, type, data, CRC
    }
}

bool IsPng(const unsigned char* bytes, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return size >= 8 && std::memcmp(bytes, kSignature, 8) == 0;
}

bool IsJpeg(const unsigned char* bytes, std::size_t size) {
    return size >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

// The scans of a JPEG, counted by walking its segments: the entropy-coded data
// after each start of scan runs to the next marker that is neither a stuffed
// 0xFF00 nor a restart.
std::size_t JpegScans(const unsigned char* bytes, std::size_t size) {
    std::size_t scans = 0;
    std::size_t at = 2; // after the start of image
    while (at + 1 < size) {
        if (bytes[at] != 0xFF) {
            ++at; // inside entropy-coded data
            continue;
        }
        const unsigned char marker = bytes[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x00 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
            at += 2; // stuffed byte, restart or standalone marker
            continue;
        }
        if (marker == 0xD9) break; // end of image
        if (at + 3 >= size) break;
        const std::size_t length = std::size_t(bytes[at + 2]) << 8 | bytes[at + 3];
        if (marker == 0xDA) ++scans;
        at += 2 + std::max<std::size_t>(length, 2);
    }
    return scans;
}

// Decoding a progressive JPEG costs a pass over the image for every scan.
void RequireJpegWorkBounded(const unsigned char* bytes, std::size_t size, std::size_t pixels) {
    if (!IsJpeg(bytes, size)) return;
    const std::size_t scans = JpegScans(bytes, size);
    if (scans > kMaxJpegScans || scans * pixels > kMaxJpegScanPixels)
        throw ModelImageError("is a JPEG of " + std::to_string(scans) +
                              " scans, more work to decode than a model's image may take (" +
                              std::to_string(kMaxJpegScans) + " scans, or " +
                              std::to_string(kMaxJpegScanPixels) + " pixels of all scans)");
}

} // namespace

ModelImageSize ReadModelImageSize(const unsigned char* bytes, std::size_t size) {
    if (size > std::size_t(INT_MAX)) throw ModelImageError("is too large to be an image");
    ModelImageSize found;
    int channels = 0;
    if (stbi_info_from_memory(bytes, static_cast<int>(size), &found.width, &found.height,
                              &channels))
        return found;
    // The decoder refuses sizes it could never hold: say so, with the header's size.
    if (IsPng(bytes, size) && size >= 24 && std::memcmp(bytes + 12, "IHDR", 4) == 0)
        throw ModelImageError("is " + std::to_string(BigEndian32(bytes + 16)) + " x " +
                              std::to_string(BigEndian32(bytes + 20)) +
                              " pixels, more than any image a model may have");
    const char* reason = stbi_failure_reason();
    if (reason && std::strcmp(reason, "too large") == 0)
        throw ModelImageError("is larger than any image a model may have");
    throw ModelImageError("is not a PNG or JPEG image");
}

Texture DecodeModelImage(const unsigned char* bytes, std::size_t size, std::size_t maxPixels) {
    const auto [width0, height0] = ReadModelImageSize(bytes, size);
    const int length = static_cast<int>(size);
    int width = width0, height = height0, channels = 0;
    if (width < 1 || height < 1 || std::size_t(width) > maxPixels / std::size_t(height))
        throw ModelImageError("is " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels, more than the " + std::to_string(maxPixels) +
                              " a model's image may have");
    RequireChunksInside(bytes, size);
    RequireJpegWorkBounded(bytes, size, std::size_t(width) * std::size_t(height));
    // stb reduces 16 bits to 8 and expands palettes, grey and alpha to RGBA.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(bytes, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels)
        throw ModelImageError(std::string("cannot be decoded (") + stbi_failure_reason() + ")");
    Texture texture;
    texture.width = width;
    texture.height = height;
    const std::size_t count = std::size_t(width) * std::size_t(height) * 4;
    texture.pixels.assign(pixels.get(), pixels.get() + count);
    return texture;
}

} // namespace engine
