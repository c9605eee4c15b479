/*
 * Result of PhysicsWorld::Raycast, which returns it inside an optional, so a miss needs no special
 * values here.
 */
#pragma once
#include "engine/core/Handle.h"
#include "engine/math/Vector.h"

namespace engine {

class Object;
class Collider;
class Rigidbody;

struct RaycastHit {
    Handle<Object> object;
    Handle<Collider> collider;
    Handle<Rigidbody> rigidbody; // absent for static colliders
    Vector3 point{0};
    Vector3 normal{0};
    float distance = 0;
};

} // namespace engine
