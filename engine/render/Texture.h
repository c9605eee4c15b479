#pragma once
// An image for surfaces: 8-bit RGBA pixels, rows from the top. Made in code
// (a banknote's printed face) or read from a model file; shared by the
// materials that show it, which compare textures by identity.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes

    bool Valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};

using TextureRef = std::shared_ptr<const Texture>;

} // namespace engine
