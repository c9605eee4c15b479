/*
 * Passes a collider's registration and setting changes to the physics world, which marks the
 * object's entry and rebuilds its body at the next flush, not at once.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

void Collider::SetCenter(const Vector3& center) {
    center_ = center;
    Changed();
}

void Collider::SetTrigger(bool isTrigger) {
    isTrigger_ = isTrigger;
    Changed();
}

void Collider::OnEnable() {
    Engine::Current().GetModule<PhysicsWorld>().Register(*this);
}

void Collider::OnDisable() {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->Unregister(*this);
}

void Collider::Changed() {
    // A disabled collider can skip this: registering in OnEnable marks the entry, and the rebuild
    // reads the settings afresh.
    if (!IsActiveAndEnabled()) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->Refresh(gameObject());
}

} // namespace engine
