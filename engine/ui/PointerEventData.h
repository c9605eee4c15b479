#pragma once
// One finger's (or the mouse's) event as interface elements receive it.
#include "engine/math/Vector.h"

namespace engine {

struct PointerEventData {
    int pointerId = 0;
    Vector2 position{0};      // screen pixels
    Vector2 pressPosition{0}; // where the finger went down
    Vector2 delta{0};         // movement since the last frame
};

} // namespace engine
