/*
 * Leaves all turning to the shared spin helper and, having no target check, keeps spinning without
 * a target.
 */
#include "template/cameras/RotatorCamera.h"

void RotatorCamera::UpdateCamera(engine::Transform* /*target*/, engine::Transform& camera,
                                 engine::Transform* /*pivot*/, float deltaTime) {
    xValue = SpinWithEasedPitch(camera, rotateSpeed, angleLerpSpeed, rotateOffset, deltaTime,
                                offsetLerping);
    UpdateFOV(camera);
}
