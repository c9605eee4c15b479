/*
 * Moves the model to a target by joining the target's parent and then tweening position, rotation
 * and scale side by side for one second.
 */
#include "cashier/gameplay/EndProdcut.h"

#include "cashier/gameplay/GameController.h"
#include "cashier/gameplay/LocalTween.h"

namespace {
void ShowConfetti() {
    if (auto* gc = GameController::instance.Get()) gc->ShowConfettiParticles();
}
} // namespace

void EndProdcut::MoveToUI() {
    if (auto* t = uiTarget.Get()) FlyTo(*t, false);
}

void EndProdcut::MoveToTable() {
    if (auto* t = tableTarget.Get()) FlyTo(*t, true);
}

void EndProdcut::FlyTo(engine::Transform& target, bool confettiOnLanding) {
    // This has to come first: the tweens aim at the target's local values, which describe the same
    // pose only under the same parent.
    transform().SetParent(target.Parent(), true);
    LocalTween::Move(*this, transform(), target.LocalPosition(), 1.0f, 0,
                     confettiOnLanding ? LocalTween::Done(&ShowConfetti) : LocalTween::Done{});
    LocalTween::Rotate(*this, transform(), target.LocalEulerAngles(), 1.0f);
    LocalTween::Scale(*this, transform(), target.LocalScale(), 1.0f);
}
