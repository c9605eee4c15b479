#include "engine/render/ModelImage.h"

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
void RequireChunksInside(const unsigned char* bytes, std::size_t size) {
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(bytes, kSignature, 8) != 0)
        return; // not a PNG: JPEG reads as it goes
    for (std::size_t at = 8; at + 8 <= size;) {
        const std::size_t length = BigEndian32(bytes + at);
        if (length > size - at - 8) throw ModelImageError("has a PNG chunk longer than the file");
        if (std::memcmp(bytes + at + 4, "IEND", 4) == 0) return;
        at += 12 + length; // length, type, data, CRC
    }
}

} // namespace

Texture DecodeModelImage(const unsigned char* bytes, std::size_t size, std::size_t maxPixels) {
    if (size > std::size_t(INT_MAX)) throw ModelImageError("is too large to be an image");
    const int length = static_cast<int>(size);
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(bytes, length, &width, &height, &channels))
        throw ModelImageError("is not a PNG or JPEG image");
    if (width < 1 || height < 1 || std::size_t(width) > maxPixels / std::size_t(height))
        throw ModelImageError("is " + std::to_string(width) + " x " + std::to_string(height) +
                              " pixels, more than the " + std::to_string(maxPixels) +
                              " a model's image may have");
    RequireChunksInside(bytes, size);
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
