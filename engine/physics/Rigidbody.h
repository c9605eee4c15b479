#pragma once
// Simulates its object with the colliders on the same object. Destroying it
// leaves those colliders in place as static ones that follow the object.
// Forces in the plain mode act during the next physics step only:
// dv = F / m x step, dw = I^-1 tau x step. Angular velocity is in radians per second.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class btRigidBody;

namespace engine {

enum class ForceMode {
    Force,          // over the next step, scaled by step and mass
    Acceleration,   // over the next step, scaled by step only
    Impulse,        // at once, scaled by mass
    VelocityChange, // at once
};

class Rigidbody : public Component {
public:
    Rigidbody() = default;
    // A copy carries the settings only; its body is made when it is enabled.
    Rigidbody(const Rigidbody& other);
    ENGINE_CLONEABLE(Rigidbody)

    float Mass() const { return mass_; }
    void SetMass(float mass);
    // Velocity decays as e^(-drag x t).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);
    // Spin is held to this after every step and after every push (rad/s), so
    // that a strong torque on a light body turns it briskly rather than wildly.
    float MaxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    // The fastest this body is pushed out of a body it overlaps (m/s): pieces
    // that start inside one another separate gently instead of flying apart.
    float MaxDepenetrationVelocity() const { return maxDepenetrationVelocity_; }
    void SetMaxDepenetrationVelocity(float metresPerSecond);
    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Kinematic bodies are moved only by their transform and push others.
    bool IsKinematic() const { return isKinematic_; }
    void SetKinematic(bool kinematic);

    Vector3 Velocity() const;
    void SetVelocity(const Vector3& v);
    Vector3 AngularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    // The diagonal of the inertia tensor about the body's centre (zero until simulated).
    Vector3 InertiaTensor() const;

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // Asleep, or held at rest in a pile (see PhysicsWorld); a push, a new
    // velocity, a move, a hit or a kinematic body moving into it wakes it.
    bool IsSleeping() const;
    void WakeUp();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    void Changed();
    void Wake();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7;
    float maxDepenetrationVelocity_ = 10;
    bool useGravity_ = true;
    bool isKinematic_ = false;

    // Simulation state, owned by the physics world.
    btRigidBody* body_ = nullptr;
    Vector3 inertia_{0};         // of the body, kept while it is held at rest
    Vector3 velocity_{0};        // until the body exists
    Vector3 angularVelocity_{0}; // until the body exists
    Vector3 force_{0};           // for the next step
    Vector3 torque_{0};          // for the next step
    Vector3 velocityChange_{0};
    Vector3 angularImpulse_{0}; // scaled by the inverse inertia
    Vector3 angularVelocityChange_{0};
};

} // namespace engine
