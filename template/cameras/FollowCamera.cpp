/*
 * Moves the rig before turning it, so the yaw is worked out from the new position; without a
 * target nothing changes, pivot and field of view included.
 */
#include "template/cameras/FollowCamera.h"

#include "template/utility/Utility.h"

void FollowCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, *target, followSpeed, deltaTime);
    Utility::LookAt(camera, *target, lookOffset, lookSpeed, Utility::Axis::Y);
    UpdateFOV(camera);
}
