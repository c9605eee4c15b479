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

// A progressive JPEG is decoded once per scan: the work is the scans times the
// pixels, bounded as it would be by this many scans of the largest image.
inline constexpr std::size_t kMaxJpegScans = 64;
inline constexpr std::size_t kMaxJpegScanPixels = std::size_t(16) * 4096 * 4096;

struct ModelImageSize {
    int width = 0, height = 0;
};

// The size from the image's header. Throws ModelImageError for bytes that are
// no PNG or JPEG, or an image too large for the decoder at all.
ModelImageSize ReadModelImageSize(const unsigned char* bytes, std::size_t size);

// Throws ModelImageError ("is not a PNG or JPEG image", "is 16384 x 16384
// pixels, more than ...") when the image is unreadable, larger than
// `maxPixels`, or a JPEG of more scans than the bounds above.
Texture DecodeModelImage(const unsigned char* bytes, std::size_t size, std::size_t maxPixels);

} // namespace engine
