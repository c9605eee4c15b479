#pragma once
// The size in pixels of each sprite by name, so that images can take their
// native size without the pictures being loaded (the window back end registers
// them as it loads; tests and content data register them directly).
//
// A sprite can also be painted by code: a function gives the colour of each
// pixel, and the window back end bakes it into the interface's texture the
// first time an image shows it. Icons made this way cost nothing to download.
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace engine {

// The colour (straight alpha) at a point of a painted sprite: `p` runs from (-1, -1)
// at the bottom-left corner to (1, 1) at the top-right, and `pixel` is the width
// of one pixel in those units, for edges that are smooth at any size.
using SpritePaint = std::function<Color(Vector2 p, float pixel)>;

class SpriteRegistry {
public:
    // The largest painted sprite, in pixels a side.
    static constexpr int MaxPaintedPixels = 128;

    static void Register(const std::string& name, Vector2 pixelSize);
    // A square sprite painted by `paint`, `pixels` a side (at most MaxPaintedPixels).
    // Painting a name again replaces it.
    static void RegisterPainted(const std::string& name, int pixels, SpritePaint paint);
    // The painting of a sprite, or null when it is not painted.
    static const SpritePaint* FindPaint(const std::string& name);
    // Grows every time a painting is added or replaced (for caches of baked sprites).
    static uint64_t PaintGeneration();
    static std::optional<Vector2> Find(const std::string& name);
    static void Clear();
};

} // namespace engine
