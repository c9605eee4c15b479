/*
 * Builds steps as plain values: Make fills in what they have in common, and each function adds the
 * end value or call that its kind needs. Nothing moves until the runner plays the step.
 */
#include "engine/tween/TweenStep.h"

namespace engine {

namespace {
// The target is null for waits and calls; HasTarget is false for them, so the runner does not take
// the null for a destroyed transform.
TweenStep Make(TweenProperty property, Transform* target, float duration, Ease ease) {
    TweenStep s;
    s.property = property;
    s.target = target;
    s.duration = duration;
    s.ease = ease;
    return s;
}
} // namespace

TweenStep MoveTo(Transform& target, const Vector3& localPosition, float duration, Ease ease) {
    TweenStep s = Make(TweenProperty::LocalPosition, &target, duration, ease);
    s.to = localPosition;
    return s;
}

// As a quaternion the goal holds no turning direction: three quarters of a turn is reached by a
// quarter turn back.
TweenStep RotateTo(Transform& target, const Vector3& localEulerAngles, float duration, Ease ease) {
    return RotateTo(target, math::Euler(localEulerAngles), duration, ease);
}

TweenStep RotateTo(Transform& target, const Quaternion& localRotation, float duration, Ease ease) {
    TweenStep s = Make(TweenProperty::LocalRotation, &target, duration, ease);
    s.toRotation = localRotation;
    return s;
}

TweenStep ScaleTo(Transform& target, const Vector3& localScale, float duration, Ease ease) {
    TweenStep s = Make(TweenProperty::LocalScale, &target, duration, ease);
    s.to = localScale;
    return s;
}

TweenStep Interval(float seconds) {
    return Make(TweenProperty::Interval, nullptr, seconds, Ease::Linear);
}

TweenStep Call(std::function<void()> call) {
    TweenStep s = Make(TweenProperty::Callback, nullptr, 0, Ease::Linear);
    s.call = std::move(call);
    return s;
}

} // namespace engine
