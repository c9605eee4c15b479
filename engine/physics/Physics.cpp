/*
 * Forwards static calls to the current engine's physics world, looked up anew on each call, so no
 * pointer to it is kept here.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"

namespace engine {

PhysicsWorld& Physics::World() {
    return Engine::Current().GetModule<PhysicsWorld>();
}

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, uint32_t layerMask) {
    return World().Raycast(ray, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, uint32_t layerMask) {
    auto found = World().Raycast(ray, maxDistance, layerMask);
    // On a miss `hit` keeps what the caller had in it, so it tells something only when the result
    // is true.
    if (found) hit = *found;
    return found.has_value();
}

void Physics::IgnoreLayerCollision(int a, int b, bool ignore) {
    World().IgnoreLayerCollision(a, b, ignore);
}

Vector3 Physics::Gravity() {
    return World().Gravity();
}

void Physics::SetGravity(const Vector3& g) {
    World().SetGravity(g);
}

} // namespace engine
