#include "cashier/gameplay/Cashier.h"

#include "engine/core/Engine.h"

void Cashier::OnEnable() {
    anim = GetComponent<engine::Animator>();
}

float Cashier::waitTime() const {
    return static_cast<float>(engine::Engine::Current().GetRandom().Range(3, 6));
}

// A second call would add another loop beside the first; StopShowingReactions ends them together.
void Cashier::StartShowingReactions() {
    StartRoutine(ShowReaction(waitTime()));
}

void Cashier::StopShowingReactions() {
    StopAllRoutines();
}

void Cashier::DragMoney() {
    if (!anim) anim = GetComponent<engine::Animator>();
    // At once, cutting whatever the body does: the sweep of the money starts now.
    if (engine::Animator* a = anim.Get()) a->SetTrigger("drag");
}

engine::Routine Cashier::ShowReaction(float w) {
    // The period is drawn once per start and then kept.
    for (;;) {
        co_await engine::WaitForSeconds{w};
        // Touch is sampled when the wait ends, so a finger lifted just before counts as "sad".
        const bool touching = engine::Engine::Current().GetInput().TouchCount() > 0;
        SetTrigger(touching ? "happy" : "sad");
    }
}

void Cashier::SetTrigger(const std::string& name) {
    if (!anim) anim = GetComponent<engine::Animator>(); // asked before it was enabled
    if (engine::Animator* a = anim.Get()) a->SetTrigger(name);
}
