#pragma once
// Settles one world unit short of the target on the line toward it and turns
// toward the target's own rotation, with the look offset on top.
#include "template/cameras/BaseCameraState.h"

class FollowCameraPro : public BaseCameraState {
public:
    float followSpeed = 4; // 0.1 to 15
    float lookSpeed = 10;  // 0.1 to 30

    const engine::Vector3& Dir() const { return dir; }

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;

private:
    engine::Vector3 dir{0}; // last unit direction from the rig to the target
};
