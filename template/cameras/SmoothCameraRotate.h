#pragma once
// Stays behind and above the target: the rig's yaw eases to the target's
// along the shorter arc, its height eases to the target's plus `height`, and
// it faces the target. Uses neither pivot, offsets nor the field of view.
#include "template/cameras/BaseCameraState.h"

class SmoothCameraRotate : public BaseCameraState {
public:
    float distance = 10;
    float height = 5;
    float heightDamping = 2;
    float rotationDamping = 3;

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;
};
