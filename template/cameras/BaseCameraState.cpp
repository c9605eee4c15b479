/*
 * Provides the shared steps from which camera behaviours build their updates: field of view, pivot
 * offset, position and spin. The easing is a Lerp whose fraction is speed times the time step, so
 * each step covers part of the remaining way and slows near the goal.
 */
#include "template/cameras/BaseCameraState.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "template/utility/Utility.h"

void BaseCameraState::UpdateFOV(engine::Transform& camera) {
    // The first camera found stays cached for the life of the behaviour.
    if (!cam) cam = camera.gameObject().GetComponentInChildren<engine::Camera>();
    if (!cam) return;
    // Starts from the camera's present value, so a change made elsewhere is eased from, not
    // overwritten. From 60 toward 90 at rate 0.25, a 0.02 s step covers 0.005 of the way and gives
    // 60.15.
    currentFOV = cam->fieldOfView;
    const float goal = changeFOV ? targetFOV : deafultFOV;
    const float rate = changeFOV ? fOVChangeSpeed : defaultFOVChangeSpeed;
    currentFOV = engine::math::Lerp(currentFOV, goal, rate * engine::Time::DeltaTime());
    cam->fieldOfView = currentFOV;
}

void BaseCameraState::ApproachPivot(engine::Transform* pivot, float followSpeed,
                                    float deltaTime) const {
    if (!pivot) return;
    pivot->SetLocalPosition(
        engine::math::Lerp(pivot->LocalPosition(), posOffset, followSpeed * deltaTime));
}

void BaseCameraState::FollowPosition(engine::Transform& camera, const engine::Transform& target,
                                     float followSpeed, float deltaTime) {
    camera.SetPosition(
        engine::math::Lerp(camera.Position(), target.Position(), followSpeed * deltaTime));
}

float BaseCameraState::SpinWithEasedPitch(engine::Transform& camera, float rotateSpeed,
                                          float angleLerpSpeed, const engine::Vector3& rotateOffset,
                                          float deltaTime, engine::Vector3& offsetLerping) {
    const float x = camera.LocalEulerAngles().x;
    // With a pitch read as 350 and a goal of 10, a fraction of 0.5 gives 180, not 0.
    const float xValue = engine::math::Lerp(x, rotateOffset.x, angleLerpSpeed * deltaTime);
    // Only the pitch is eased; y and z come straight from rotateOffset. The vector is also handed
    // back to the caller through offsetLerping.
    offsetLerping = engine::Vector3(xValue, rotateOffset.y, rotateOffset.z);
    Utility::ObjectRotator(camera, rotateSpeed, Utility::Axis::Y, offsetLerping);
    return xValue;
}
