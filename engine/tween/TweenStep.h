#pragma once
// One step of a tween: a local move, rotation or scale of a transform over a
// duration with an easing curve, a wait, or a call.
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <functional>

namespace engine {

enum class TweenProperty { LocalPosition, LocalRotation, LocalScale, Interval, Callback };

struct TweenStep {
    TweenProperty property = TweenProperty::Interval;
    Handle<Transform> target;
    Vector3 to{0};                     // position or scale
    Quaternion toRotation{1, 0, 0, 0}; // rotation
    float duration = 0;                // game seconds
    Ease ease = DefaultEase;
    std::function<void()> call;

    TweenStep& SetEase(Ease e) {
        ease = e;
        return *this;
    }
    bool HasTarget() const {
        return property != TweenProperty::Interval && property != TweenProperty::Callback;
    }
};

TweenStep MoveTo(Transform& target, const Vector3& localPosition, float duration,
                 Ease ease = DefaultEase);
// Turns the shortest way to the rotation of the given local Euler angles.
TweenStep RotateTo(Transform& target, const Vector3& localEulerAngles, float duration,
                   Ease ease = DefaultEase);
TweenStep RotateTo(Transform& target, const Quaternion& localRotation, float duration,
                   Ease ease = DefaultEase);
TweenStep ScaleTo(Transform& target, const Vector3& localScale, float duration,
                  Ease ease = DefaultEase);
TweenStep Interval(float seconds);
TweenStep Call(std::function<void()> call);

} // namespace engine
