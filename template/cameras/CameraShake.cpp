/*
 * Moves a shaking object by a decaying offset from its resting place: Shake sets the clock and
 * strength, LateUpdate advances the clock and applies Offset, and Stop puts the object back.
 */
#include "template/cameras/CameraShake.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>

void CameraShake::Shake(float amplitude, float seconds) {
    // A shake restarted midway keeps the old resting place, since the current position already
    // includes an offset.
    if (!Shaking()) rest_ = transform().LocalPosition();
    amplitude_ = amplitude;
    seconds_ = std::max(0.0f, seconds);
    age_ = 0;
}

engine::Vector3 CameraShake::Offset() const {
    if (!Shaking()) return engine::Vector3(0);
    // The fade is squared: halfway through, 0.5 * 0.5 leaves a quarter of the amplitude.
    const float fade = 1 - age_ / seconds_;
    const float w = 2 * 3.14159265f * frequency * age_;
    // Two sines a little apart on each axis: a shake, not a hum.
    return amplitude_ * fade * fade *
           engine::Vector3(std::sin(w) + 0.5f * std::sin(1.7f * w + 1.0f),
                           std::sin(1.3f * w + 2.0f) + 0.5f * std::sin(2.1f * w),
                           0.3f * std::sin(0.9f * w + 0.5f)) /
           1.5f;
}

void CameraShake::LateUpdate() {
    if (!Shaking()) return;
    age_ += engine::Time::DeltaTime();
    if (!Shaking()) {
        Stop();
        return;
    }
    transform().SetLocalPosition(rest_ + Offset());
}

void CameraShake::OnDisable() {
    if (Shaking()) Stop();
}

void CameraShake::Stop() {
    age_ = seconds_;
    transform().SetLocalPosition(rest_);
}
