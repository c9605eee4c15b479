/*
 * Starts an engine tween for position, rotation or scale and sends it through Finish, so the link,
 * delay and completion call are handled alike for the three.
 */
#include "cashier/gameplay/LocalTween.h"

#include "engine/tween/Tweens.h"

namespace {
// Tweens die with the component that asked for them, as timed routines do.
void Finish(engine::Tween tween, engine::Component& owner, float delay, LocalTween::Done done) {
    // The link goes to the owner's object, not to the node being moved, and the two may differ.
    tween.SetLink(owner.gameObject());
    if (delay > 0) tween.SetDelay(delay);
    // An empty function is not registered, so a caller that needs no completion call can leave the
    // argument out.
    if (done) tween.OnComplete(std::move(done));
}
} // namespace

void LocalTween::Move(engine::Component& owner, engine::Transform& node, engine::Vector3 target,
                      float duration, float delay, Done done) {
    Finish(engine::Tweens::LocalMove(node, target, duration), owner, delay, std::move(done));
}

void LocalTween::Rotate(engine::Component& owner, engine::Transform& node,
                        engine::Vector3 targetEuler, float duration, float delay, Done done) {
    Finish(engine::Tweens::LocalRotate(node, targetEuler, duration), owner, delay, std::move(done));
}

void LocalTween::Scale(engine::Component& owner, engine::Transform& node, engine::Vector3 target,
                       float duration, float delay, Done done) {
    Finish(engine::Tweens::LocalScale(node, target, duration), owner, delay, std::move(done));
}
