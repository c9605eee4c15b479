#pragma once
// The images of model files: PNG or JPEG, of any 8-bit layout (grey, grey and
// alpha, palette, RGB, RGBA) or 16 bits reduced to 8, always turned into 8-bit
// RGBA rows from the top. The size is read from the image's header and checked
// before anything is decoded, so that a small file cannot claim gigabytes.
#include "engine/render/Texture.h"

#include <cstddef>
#include <stdexcept>

namespace engine {

class ModelImageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws ModelImageError ("is not a PNG or JPEG image", "is 16384 x 16384
// pixels, more than ...") when the image is unreadable or larger than `maxPixels`.
Texture DecodeModelImage(const unsigned char* bytes, std::size_t size, std::size_t maxPixels);

} // namespace engine
