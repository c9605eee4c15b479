/*
 * Eases yaw and height, then places the rig at a fixed horizontal distance behind the target, so
 * sideways and forward target movement is followed without delay.
 */
#include "template/cameras/SmoothCameraRotate.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

void SmoothCameraRotate::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                      engine::Transform* /*pivot*/, float /*deltaTime*/) {
    if (!target) return;
    const float frameDelta = engine::Time::DeltaTime();
    const engine::Vector3 targetPosition = target->Position();
    const float wantedYaw = target->EulerAngles().y;
    const float wantedHeight = targetPosition.y + height;

    float currentYaw = camera.EulerAngles().y;
    float currentHeight = camera.Position().y;
    // With a damping of 3 and a 0.02 s frame, a yaw gap of 90 degrees closes by 5.4.
    currentYaw = engine::math::LerpAngle(currentYaw, wantedYaw, rotationDamping * frameDelta);
    currentHeight = engine::math::Lerp(currentHeight, wantedHeight, heightDamping * frameDelta);

    engine::Vector3 position =
        targetPosition - engine::math::Euler(0, currentYaw, 0) * engine::axis::Forward * distance;
    // The offset above is purely horizontal, so y would otherwise be the target's own height.
    position.y = currentHeight;
    camera.SetPosition(position);
    camera.LookAt(targetPosition, engine::axis::Up);
}
