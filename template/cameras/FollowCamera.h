#pragma once
// Follows the target and yaws toward it, with the look offset on top.
#include "template/cameras/BaseCameraState.h"

class FollowCamera : public BaseCameraState {
public:
    float followSpeed = 4; // 0.1 to 5
    float lookSpeed = 10;  // 0.1 to 30

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;
};
