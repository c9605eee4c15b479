/*
 * Builds a goal from the rig's own position, replaces the coordinates chosen in the mask with the
 * target's, and eases toward it.
 */
#include "template/cameras/FollowCameraProAxis.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

void FollowCameraProAxis::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    engine::Vector3 goal = camera.Position();
    const engine::Vector3 targetPosition = target->Position();
    // With X and Z set, a rig at (0, 8, 0) and a target at (4, 1, 6) give the goal (4, 8, 6); an
    // empty mask leaves the rig in place.
    if (_axis & X) goal.x = targetPosition.x;
    if (_axis & Y) goal.y = targetPosition.y;
    if (_axis & Z) goal.z = targetPosition.z;
    camera.SetPosition(engine::math::Lerp(camera.Position(), goal, followSpeed * deltaTime));
    camera.SetRotation(engine::math::Slerp(camera.Rotation(), engine::math::Euler(lookOffset),
                                           lookSpeed * deltaTime));
    UpdateFOV(camera);
}
