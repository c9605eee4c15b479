#pragma once
// Follows the target along the chosen world axes only and eases toward the
// fixed orientation of the look offset.
#include "template/cameras/BaseCameraState.h"

class FollowCameraProAxis : public BaseCameraState {
public:
    // Bits of the world axes followed; any combination, none included.
    enum AxisMask : int { X = 1, Y = 2, Z = 4 };

    int _axis = 0;
    float followSpeed = 4; // 0.1 to 5
    float lookSpeed = 10;  // 0.1 to 30

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;
};
