#pragma once
// The size in pixels of each sprite by name, so that images can take their
// native size without the pictures being loaded (the window back end registers
// them as it loads; tests and content data register them directly).
#include "engine/math/Vector.h"

#include <optional>
#include <string>

namespace engine {

class SpriteRegistry {
public:
    static void Register(const std::string& name, Vector2 pixelSize);
    static std::optional<Vector2> Find(const std::string& name);
    static void Clear();
};

} // namespace engine
