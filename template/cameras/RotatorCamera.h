#pragma once
// Spins the rig in place about its vertical, its pitch eased toward
// rotateOffset.x; target and pivot are not used.
#include "template/cameras/BaseCameraState.h"

class RotatorCamera : public BaseCameraState {
public:
    float rotateSpeed = 1;     // degrees per second, 0 to 50
    float angleLerpSpeed = 10; // 0 to 50
    engine::Vector3 rotateOffset{0};

    float XValue() const { return xValue; }

    void UpdateCamera(engine::Transform* target, engine::Transform& camera,
                      engine::Transform* pivot, float deltaTime) override;

private:
    engine::Vector3 offsetLerping{0};
    float xValue = 0;
};
