#pragma once
// A short shake of a camera, for a moment that should land (a win, a hit).
// Shake(amplitude, seconds) moves the object about its place in its parent's
// frame, by two sines a little apart on each axis, dying away to nothing over
// the seconds given; its place is kept from the start of the shake and given
// back at its end. Put it on the camera's own object under the rig that moves
// it, so that the rig is left alone. The same shake every time, on every platform.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class CameraShake : public engine::Component {
public:
    float frequency = 17; // shakes a second

    void Shake(float amplitude, float seconds);
    bool Shaking() const { return age_ < seconds_; }
    // The offset from its place now (zero when still).
    engine::Vector3 Offset() const;

protected:
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Stop();

    float amplitude_ = 0, seconds_ = 0, age_ = 0;
    engine::Vector3 rest_{0};
};
