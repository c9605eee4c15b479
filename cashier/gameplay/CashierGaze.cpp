/*
 * Update hands the Gaze component whatever Choose returns; Choose tries its cases in order and the
 * first match wins, so their order is the priority.
 */
#include "cashier/gameplay/CashierGaze.h"

#include "cashier/gameplay/Spawner.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Gaze.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"

std::optional<engine::Vector3> CashierGaze::Choose() const {
    if (const auto* anim = GetComponent<engine::Animator>(); anim && anim->CurrentClip() == "drag")
        return sweepPoint;
    if (const engine::Object* h = hint.Get(); h && h->ActiveInHierarchy())
        return h->transform().Position();
    if (const Spawner* s = spawner.Get();
        s && s->gameObject().ActiveInHierarchy() && s->CanSpawn()) {
        const engine::Vector3 above = s->transform().Position();
        // The spawner's x and z with counterY as height, so the eyes rest on the counter below the
        // hand, not on the hand itself.
        return engine::Vector3(above.x, counterY, above.z);
    }
    if (const engine::Camera* camera = engine::Camera::Main())
        return camera->transform().Position();
    return std::nullopt;
}

void CashierGaze::Update() {
    if (auto* gaze = GetComponent<engine::Gaze>()) gaze->LookAt(Choose());
}
