/*
 * Pose computes everything from the beat's age and the glove's rest pose taken in OnEnable, so
 * nothing drifts from frame to frame.
 */
#include "cashier/gameplay/HintPulse.h"

#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void HintPulse::OnEnable() {
    age_ = 0;
    if (engine::Transform* g = glove.Get()) {
        gloveRest_ = g->LocalPosition();
        gloveScale_ = g->LocalScale();
    }
    Pose();
}

void HintPulse::Update() {
    // The floor keeps fmod from dividing by zero, whose NaN would stay in age_.
    age_ = std::fmod(age_ + engine::Time::DeltaTime(), std::max(0.05f, period));
    Pose();
}

void HintPulse::Pose() {
    const float t = age_;
    press_ = t < pressSeconds ? std::sin(std::numbers::pi_v<float> * t / pressSeconds) : 0.0f;
    // The ripple starts at the deepest point of the press and fades by the next one.
    const float spread =
        std::clamp((t - pressSeconds * 0.5f) / std::max(0.05f, period * 0.7f), 0.0f, 1.0f);
    // Eases out: with the defaults at t = 0.475, spread is 0.5, the scale 1.8 + 0.75 = 2.55 and
    // ringAlpha_ 0.5.
    ringScale_ = ringFrom + (ringTo - ringFrom) * (1 - (1 - spread) * (1 - spread));
    ringAlpha_ = t < pressSeconds * 0.5f ? 0.0f : 1 - spread;
    if (engine::Transform* g = glove.Get()) {
        g->SetLocalPosition(gloveRest_ + engine::Vector3(0, 0, pressDepth * press_));
        g->SetLocalScale(gloveScale_ * (1 - 0.08f * press_));
        // leanReach must not be 0; with the defaults, x = 0.15 gives side 0.5, a turn of -11
        // degrees.
        const float side = std::clamp(transform().LocalPosition().x / leanReach, -1.0f, 1.0f);
        g->SetLocalEulerAngles({0, 0, -lean * side});
    }
    if (engine::MeshRenderer* r = ring.Get()) {
        r->transform().SetLocalScale(engine::Vector3(ringScale_));
        r->material.color.a = ringAlpha_ * 0.9f;
        r->SetEnabled(ringAlpha_ > 0.01f);
    }
}
