/*
 * Gives game code static access to the physics world without holding a reference to it.
 */
#pragma once
// Short forms for the running engine's physics world.
#include "engine/physics/PhysicsWorld.h"

namespace engine {

class Physics {
public:
    // Works as a ray length because the world cuts the ray where it leaves the broadphase bounds.
    static constexpr float Infinity = std::numeric_limits<float>::infinity();

    // More than a read: pending rebuilds and moved transforms are applied first, so the hit
    // reflects them.
    static std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                             uint32_t layerMask = LayerMask::All);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        uint32_t layerMask = LayerMask::All);
    // Holds for both orders of the pair and marks every entry for rebuilding, so it suits setup
    // better than each frame.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static Vector3 Gravity();
    static void SetGravity(const Vector3& g);
    static PhysicsWorld& World();
};

} // namespace engine
