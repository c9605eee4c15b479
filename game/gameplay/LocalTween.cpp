/*
 * Eases a transform's local position, rotation or scale to a target, as a routine started on the
 * owner component. Move, Rotate and Scale each give Run two callbacks sharing one start value: the
 * first records it, the second blends from it to the target.
 */
#include "game/gameplay/LocalTween.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

using engine::Handle;
using engine::Transform;
using engine::Vector3;

namespace {
// Quick at first, then slowing: at half the time, 0.5 * 1.5 = 0.75 of the way is done.
float OutQuad(float t) {
    return t * (2.0f - t);
}

// Runs `apply(eased t)` each frame from the end of the delay until the duration is over.
engine::Routine Run(Handle<Transform> node, float duration, float delay,
                    std::function<void(Transform&)> begin,
                    std::function<void(Transform&, float)> apply, LocalTween::Done done) {
    if (delay > 0) co_await engine::WaitForSeconds{delay};
    // The node may have gone during a wait, so it is tested after each one; in that case `done` is
    // not called.
    if (!node) co_return;
    // The start value is read after the delay, so the tween sets off from wherever the node is by
    // then.
    begin(*node);
    float elapsed = 0;
    while (elapsed < duration) {
        co_await engine::NextFrame{};
        if (!node) co_return;
        elapsed += engine::Time::DeltaTime();
        apply(*node, OutQuad(engine::math::Clamp01(duration > 0 ? elapsed / duration : 1)));
    }
    // Needed for a duration of zero or less, where the loop never runs and the node would
    // otherwise stay put.
    apply(*node, 1);
    if (done) done();
}
} // namespace

void LocalTween::Move(engine::Component& owner, Transform& node, Vector3 target, float duration,
                      float delay, Done done) {
    // Held by a shared pointer because both callbacks use it after this call has returned.
    auto from = std::make_shared<Vector3>();
    owner.StartRoutine(Run(
        &node, duration, delay, [from](Transform& t) { *from = t.LocalPosition(); },
        [from, target](Transform& t, float k) { t.SetLocalPosition(*from + (target - *from) * k); },
        std::move(done)));
}

void LocalTween::Rotate(engine::Component& owner, Transform& node, Vector3 targetEuler,
                        float duration, float delay, Done done) {
    auto from = std::make_shared<engine::Quaternion>();
    const engine::Quaternion to = engine::math::Euler(targetEuler);
    owner.StartRoutine(Run(
        &node, duration, delay, [from](Transform& t) { *from = t.LocalRotation(); },
        [from, to](Transform& t, float k) {
            t.SetLocalRotation(engine::math::Slerp(*from, to, k));
        },
        std::move(done)));
}

void LocalTween::Scale(engine::Component& owner, Transform& node, Vector3 target, float duration,
                       float delay, Done done) {
    auto from = std::make_shared<Vector3>();
    owner.StartRoutine(Run(
        &node, duration, delay, [from](Transform& t) { *from = t.LocalScale(); },
        [from, target](Transform& t, float k) { t.SetLocalScale(*from + (target - *from) * k); },
        std::move(done)));
}
