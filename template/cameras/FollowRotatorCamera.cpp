/*
 * Follows the target's position but takes its rotation from the shared spin helper, not from the
 * target; without a target the spin stops as well.
 */
#include "template/cameras/FollowRotatorCamera.h"

void FollowRotatorCamera::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                       engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    FollowPosition(camera, *target, followSpeed, deltaTime);
    xValue = SpinWithEasedPitch(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime,
                                offsetLerping);
    UpdateFOV(camera);
}
