/*
 * Each shortcut wraps one step in a sequence of its own and plays it, so the returned handle
 * governs that step alone. Delay and completion call can be chained on before the runner's next
 * update begins the step.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

namespace engine {

namespace {
Tween PlayOne(TweenStep step) {
    return Sequence().Append(std::move(step)).Play();
}
} // namespace

Tween Tweens::LocalMove(Transform& target, const Vector3& localPosition, float duration) {
    return PlayOne(MoveTo(target, localPosition, duration));
}

Tween Tweens::LocalRotate(Transform& target, const Vector3& localEulerAngles, float duration) {
    return PlayOne(RotateTo(target, localEulerAngles, duration));
}

Tween Tweens::LocalScale(Transform& target, const Vector3& localScale, float duration) {
    return PlayOne(ScaleTo(target, localScale, duration));
}

// Without an engine or a runner there is nothing to kill, and the count is 0.
int Tweens::KillTweensOf(const Transform& target, bool complete) {
    Engine* e = Engine::CurrentOrNull();
    TweenRunner* runner = e ? e->FindModule<TweenRunner>() : nullptr;
    return runner ? runner->KillTweensOf(target, complete) : 0;
}

} // namespace engine
