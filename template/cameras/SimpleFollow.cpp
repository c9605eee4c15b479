/*
 * Treats the look offset as absolute Euler angles, so the target's own rotation has no effect on
 * where the rig looks; without a target the rig holds still.
 */
#include "template/cameras/SimpleFollow.h"

#include "engine/math/Quaternion.h"

void SimpleFollow::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, *target, followSpeed, deltaTime);
    camera.SetRotation(engine::math::Slerp(camera.Rotation(), engine::math::Euler(lookOffset),
                                           lookSpeed * deltaTime));
    UpdateFOV(camera);
}
