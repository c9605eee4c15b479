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
    // How uvs outside 0..1 read the image, across (u) and down (v).
    enum class Wrap { Clamp, Repeat, Mirror };

    std::string name;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels; // width * height * 4 bytes
    // Made images are drawn to their edges; model files say, and repeat by default.
    Wrap wrapU = Wrap::Clamp;
    Wrap wrapV = Wrap::Clamp;

    bool Valid() const {
        return width > 0 && height > 0 &&
               pixels.size() == static_cast<size_t>(width) * static_cast<size_t>(height) * 4;
    }
};

using TextureRef = std::shared_ptr<const Texture>;

} // namespace engine
