#pragma once
// Two collision objects that began to touch in a physics step: what a sound
// of landing needs. `speed` is how fast they met along the contact, worked
// out from the impulse that stopped them (m/s); `point` is where, in world space.
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class Object;

struct Impact {
    Handle<Object> a;
    Handle<Object> b;
    float speed = 0;
    Vector3 point{0};
};

} // namespace engine
