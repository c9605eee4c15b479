#include "engine/render/ModelImage.h"

#include <climits>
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
