#pragma once
// One way of moving a camera rig toward a target. The rig calls UpdateCamera
// once per update; the behaviour object keeps its working values, so one
// behaviour object drives one rig.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

class BaseCameraState {
public:
    virtual ~BaseCameraState() = default;

    // Field of view, stepped toward one of two goals.
    float deafultFOV = 60;
    bool changeFOV = false;
    float targetFOV = 90;
    float fOVChangeSpeed = 0.25f;       // per second, toward targetFOV
    float defaultFOVChangeSpeed = 1.0f; // per second, toward deafultFOV

    const engine::Vector3& PosOffset() const { return posOffset; }
    void SetPosOffset(const engine::Vector3& v) { posOffset = v; }
    const engine::Vector3& LookOffset() const { return lookOffset; }
    void SetLookOffset(const engine::Vector3& v) { lookOffset = v; }
    float CurrentFOV() const { return currentFOV; }

    // One step: `camera` is the rig's own transform, `pivot` the child whose
    // local position carries posOffset. Target and pivot may be absent.
    virtual void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                              engine::Transform* pivot, float deltaTime) = 0;
    // Debug drawing while the rig is selected in an editor; nothing here.
    virtual void OnDrawGizmosSelected() {}

protected:
    // Moves the field of view of the rig's camera one step toward its goal.
    virtual void UpdateFOV(engine::Transform& camera);

    // pivot local position = Lerp(pivot local position, posOffset, speed * dt)
    void ApproachPivot(engine::Transform* pivot, float followSpeed, float deltaTime) const;
    // rig position = Lerp(rig position, target position, speed * dt)
    static void FollowPosition(engine::Transform& camera, const engine::Transform& target,
                               float followSpeed, float deltaTime);
    // Eases the rig's pitch toward rotateOffset.x as a plain number (not the
    // shorter arc) while spinning its yaw; returns the eased pitch.
    static float SpinWithEasedPitch(engine::Transform& camera, float rotateSpeed,
                                    float angleLerpSpeed, const engine::Vector3& rotateOffset,
                                    float deltaTime, engine::Vector3& offsetLerping);

    engine::Vector3 posOffset{0};
    engine::Vector3 lookOffset{0};
    engine::Handle<engine::Camera> cam;
    float currentFOV = 0;
};
