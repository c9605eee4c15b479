#include "template/cameras/FollowCameraPro.h"

#include "engine/math/Mathf.h"
#include "template/utility/Utility.h"

namespace {
// Unit length, or zero for vectors too short to have a direction.
engine::Vector3 Normalized(const engine::Vector3& v) {
    float length = glm::length(v);
    // The threshold avoids dividing by a length at or near zero.
    return length > 1e-5f ? v / length : engine::Vector3(0);
}
} // namespace

void FollowCameraPro::UpdateCamera(engine::Transform* target, engine::Transform& camera,
                                   engine::Transform* pivot, float deltaTime) {
    if (!target) return;
    ApproachPivot(pivot, followSpeed, deltaTime);
    // From z -10 with the target at the origin, dir is +z and the goal z -1; at speed 4 and a 0.02
    // s step the rig covers 0.08 of the 9 units, reaching z -9.28.
    dir = Normalized(target->Position() - camera.Position());
    camera.SetPosition(
        engine::math::Lerp(camera.Position(), target->Position() - dir, followSpeed * deltaTime));
    Utility::FollowRotation(camera, *target, lookOffset, lookSpeed);
    UpdateFOV(camera);
}
