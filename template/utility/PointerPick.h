#pragma once
// What a tap hits: the object of the nearest collider on the ray
// from the main camera through a screen point, on the given layers.
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

#include <cstdint>
#include <functional>

class PointerPick {
public:
    using Picker = std::function<engine::Object*(engine::Vector2 screenPoint, uint32_t layerMask)>;

    static engine::Object* ObjectUnder(engine::Vector2 screenPoint, uint32_t layerMask);
    // Replaces the ray cast (tests); an empty picker restores it.
    static void Override(Picker picker);

private:
    static Picker& Current();
};
