/*
 * Eases position and rotation separately, each by its speed times the time step: a look speed of
 * 10 over 0.02 s turns a fifth of the remaining arc.
 */
#include "template/cameras/FollowCameraRotation.h"

#include "engine/math/Quaternion.h"

void FollowCameraRotation::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                        engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, *target, followSpeed, deltaTime);
    camera.SetRotation(
        engine::math::Slerp(camera.Rotation(), target->Rotation(), lookSpeed * deltaTime));
    UpdateFOV(camera);
}
