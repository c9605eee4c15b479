/*
 * Holds a body's settings and pending pushes, while the Bullet body behind body_ belongs to
 * PhysicsWorld. Most setters store a value and have the world refresh the object; pushes only add
 * to sums that wait for the next step. Velocities go straight to Bullet once body_ exists and are
 * held in fields until then. OnEnable registers the component with the world and OnDisable takes
 * it off again.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/Engine.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <btBulletDynamicsCommon.h>

namespace engine {

using bullet::FromBt;
using bullet::ToBt;

// Pending pushes, velocities and body_ keep their defaults, so two components never share one
// btRigidBody.
Rigidbody::Rigidbody(const Rigidbody& o)
    : Component(o), mass_(o.mass_), drag_(o.drag_), angularDrag_(o.angularDrag_),
      maxAngularVelocity_(o.maxAngularVelocity_),
      maxDepenetrationVelocity_(o.maxDepenetrationVelocity_), useGravity_(o.useGravity_),
      isKinematic_(o.isKinematic_) {}

void Rigidbody::SetMass(float mass) {
    // The floor keeps AddForce from dividing by zero: a mass of 0 is stored as 1e-7.
    mass_ = std::max(mass, 1e-7f);
    Changed();
}
void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    Changed();
}
void Rigidbody::SetAngularDrag(float drag) {
    angularDrag_ = std::max(drag, 0.0f);
    Changed();
}
void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(radiansPerSecond, 0.0f);
}
void Rigidbody::SetMaxDepenetrationVelocity(float metresPerSecond) {
    maxDepenetrationVelocity_ = std::max(metresPerSecond, 0.0f);
}
void Rigidbody::SetUseGravity(bool use) {
    useGravity_ = use;
    Changed();
}
void Rigidbody::SetKinematic(bool kinematic) {
    isKinematic_ = kinematic;
    Changed();
}

Vector3 Rigidbody::Velocity() const {
    return body_ ? FromBt(body_->getLinearVelocity()) : velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    velocity_ = v;
    if (!body_) return;
    body_->setLinearVelocity(ToBt(v));
    // Bullet does not wake a sleeping body when its velocity is set, so without this it would stay
    // put.
    Wake();
}

Vector3 Rigidbody::AngularVelocity() const {
    return body_ ? FromBt(body_->getAngularVelocity()) : angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    angularVelocity_ = w;
    if (!body_) return;
    body_->setAngularVelocity(ToBt(w));
    Wake();
}

Vector3 Rigidbody::InertiaTensor() const {
    return body_ ? inertia_ : Vector3(0);
}

// Kept until the next step, so that a push given right after the object was
// switched on (before its body exists) still counts.
void Rigidbody::AddForce(const Vector3& f, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        force_ += f;
        break;
    case ForceMode::Acceleration:
        // Turned into a velocity change at once: 10 m/s² with a step of 0.02 s adds 0.2 m/s.
        velocityChange_ += f * Time::FixedDeltaTime();
        break;
    case ForceMode::Impulse:
        // Uses the mass at the time of the call: 6 on a mass of 2 adds 3 m/s, even if SetMass
        // follows.
        velocityChange_ += f / mass_;
        break;
    case ForceMode::VelocityChange:
        velocityChange_ += f;
        break;
    }
}

void Rigidbody::AddTorque(const Vector3& t, ForceMode mode) {
    switch (mode) {
    case ForceMode::Force:
        torque_ += t;
        break;
    case ForceMode::Acceleration:
        angularVelocityChange_ += t * Time::FixedDeltaTime();
        break;
    case ForceMode::Impulse:
        // Summed apart from the velocity changes, since the inertia it must be divided by is
        // unknown until a body exists.
        angularImpulse_ += t;
        break;
    case ForceMode::VelocityChange:
        angularVelocityChange_ += t;
        break;
    }
}

bool Rigidbody::IsSleeping() const {
    return body_ && !body_->isActive();
}

void Rigidbody::WakeUp() {
    if (body_) Wake();
}

void Rigidbody::OnEnable() {
    Engine::Current().GetModule<PhysicsWorld>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->Unregister(*this);
}

void Rigidbody::Wake() {
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->WakeUp(*this);
}

void Rigidbody::Changed() {
    // While disabled, the new value just stays in its field until OnEnable registers the
    // component.
    if (!IsActiveAndEnabled()) return;
    if (auto* world = Engine::Current().FindModule<PhysicsWorld>()) world->Refresh(gameObject());
}

} // namespace engine
