#pragma once
// Follows the target and eases toward the target's own rotation.
#include "template/cameras/BaseCameraState.h"

class FollowCameraRotation : public BaseCameraState {
public:
    float followSpeed = 4; // 0.1 to 20
    float lookSpeed = 10;  // 0.1 to 30

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;
};
