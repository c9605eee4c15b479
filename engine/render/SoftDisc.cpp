/*
 * Fills a black square whose alpha fades with the distance from its centre.
 */
#include "engine/render/SoftDisc.h"

#include <algorithm>
#include <cmath>

namespace engine {

Texture SoftDiscImage(std::string name, int size, float falloff) {
    Texture t;
    t.name = std::move(name);
    t.width = t.height = size;
    t.pixels.assign(size_t(size) * size * 4, 0);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Pixel centres map to -1..1: with size 4, x = 0 gives -0.75.
            const float dx = (x + 0.5f) / size * 2 - 1, dy = (y + 0.5f) / size * 2 - 1;
            // Corners lie beyond 1; the cap keeps pow's base from going negative.
            const float r2 = std::min(dx * dx + dy * dy, 1.0f);
            t.pixels[(size_t(y) * size + x) * 4 + 3] =
                uint8_t(std::lround(std::pow(1 - r2, falloff) * 255));
        }
    return t;
}

} // namespace engine
