#pragma once
// Follows the target and eases toward the fixed orientation of the look
// offset. The target camera's running behaviour; its values seed the save.
#include "template/cameras/BaseCameraState.h"

class SimpleFollow : public BaseCameraState {
public:
    float followSpeed = 4; // 0.1 to 5
    float lookSpeed = 10;  // 0.1 to 30

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;
};
