#pragma once
// The physics of one engine, on Bullet: stepped once per fixed step after the
// fixed-update hooks. Before each step, objects that something else moved (a
// component, a tween, a parent) take their bodies and static colliders along;
// after it, simulated bodies write their poses to their objects. A body that
// rests while pieces keep landing around it is held in place as a fixed object
// until it is pushed, moved, changed or hit (see Rest in the source).
#include "engine/core/EngineModule.h"
#include "engine/math/Ray.h"
#include "engine/physics/Impact.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RaycastHit.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

namespace engine {

class Collider;
class Object;
class Rigidbody;

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    void FixedStep(float step) override;
    // The impacts of this frame are kept to its end, then dropped.
    void EndOfFrame() override;

    // Whether bodies at rest in a pile are held as fixed objects (on at
    // first). Off, every body is simulated to the end as Bullet alone would:
    // the full simulation the held pile is measured against.
    void SetHoldAtRest(bool hold);
    bool HoldAtRest() const;
    // With holding on, bodies are held only while the world simulates more
    // than this many bodies (held ones included), and until it falls well
    // under it again; fewer are all simulated in full. 0 holds at any count.
    void SetHoldBudget(int bodies);
    int HoldBudget() const;
    // Whether bodies coming to rest are held at this point.
    bool HoldingNow() const;

    Vector3 Gravity() const;
    void SetGravity(const Vector3& g);

    // Which layers collide with which (all of them at first).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t CollisionMask(int layer) const;

    // The nearest collider hit within `maxDistance` on the layers of `layerMask`.
    std::optional<RaycastHit> Raycast(const Ray& ray,
                                      float maxDistance = std::numeric_limits<float>::infinity(),
                                      uint32_t layerMask = LayerMask::All, bool hitTriggers = true);

    // The pairs that began to touch in this frame's physics steps, at least one
    // of them a simulated body, in the order found; for the update and
    // after-update hooks. A pair that stays in touch is reported once.
    const std::vector<Impact>& Impacts() const;

    // Bodies being simulated, and all collision objects (bodies and static colliders).
    int RigidbodyCount();
    int CollisionObjectCount();

    // Called by the components.
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    // A setting of a collider or body on this object changed.
    void Refresh(Object& object);
    // The body is to be simulated from now on, even if it was at rest.
    void WakeUp(Rigidbody& body);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
