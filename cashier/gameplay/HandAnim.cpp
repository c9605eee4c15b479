/*
 * Slides the hand with a chain of routines: each one starts its opposite as it ends, until
 * HideAnim stops them and deactivates the object.
 */
#include "cashier/gameplay/HandAnim.h"

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

void HandAnim::OnEnable() {
    SetLocalX(startX);
    MoveToEnd();
}

void HandAnim::HideAnim() {
    StopAllRoutines();
    gameObject().SetActive(false);
}

engine::Routine HandAnim::MoveRoutine(float targetX, float delay, float duration) {
    co_await engine::WaitForSeconds{delay};
    const float start = transform().LocalPosition().x;
    float counter = 0;
    while (counter < duration) {
        SetLocalX(start + (targetX - start) * engine::math::Clamp01(counter / duration));
        counter += engine::Time::DeltaTime();
        co_await engine::NextFrame{};
    }
    // The loop can end short of the target: frames of 0.4 s draw 0, 0.4 and 0.8 of the way, and
    // this line completes it.
    SetLocalX(targetX);
    if (targetX == endX)
        MoveToStart();
    else
        MoveToEnd();
}

void HandAnim::SetLocalX(float x) {
    engine::Vector3 p = transform().LocalPosition();
    p.x = x;
    transform().SetLocalPosition(p);
}
