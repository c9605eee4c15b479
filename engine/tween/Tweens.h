#pragma once
// Single tweens of a transform, started at once on the running engine:
//   Tweens::LocalMove(t, {0, 0, 2.5f}, 1.25f).SetDelay(0.75f).OnComplete(fn);
// Default curve out-quad; durations and delays in game seconds.
#include "engine/tween/Tween.h"
#include "engine/tween/TweenStep.h"

namespace engine {

class Tweens {
public:
    static Tween LocalMove(Transform& target, const Vector3& localPosition, float duration);
    // The shortest way to the rotation of these local Euler angles (never more than half a turn).
    static Tween LocalRotate(Transform& target, const Vector3& localEulerAngles, float duration);
    static Tween LocalScale(Transform& target, const Vector3& localScale, float duration);
    static int KillTweensOf(const Transform& target, bool complete = false);
};

} // namespace engine
