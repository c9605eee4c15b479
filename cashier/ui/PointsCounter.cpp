#include "cashier/ui/PointsCounter.h"

#include "cashier/economy/ConvertText.h"
#include "cashier/economy/PointsManager.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr float kBounceSeconds = 0.3f;
constexpr float kBounce = 0.18f; // the coin grows by this share at the top of a bounce
} // namespace

float PointsCounter::Balance() {
    const PointsManager* points = PointsManager::instance.Get();
    return points ? points->GetCurrentPoints() : 0.0f;
}

void PointsCounter::Start() {
    Show(Balance());
    bounce_ = kBounceSeconds;
}

void PointsCounter::Update() {
    const float balance = Balance();
    const float dt = engine::Time::DeltaTime();
    if (balance <= shown_) {
        // Spent (or nothing new): the player sees the price leave at once.
        Show(balance);
    } else {
        // Points arrive: close the gap by the same share each frame, so that the count
        // takes about `countSeconds` however often they come, and land on the balance
        // once the rest is too small to read (or less than a point).
        if (bounce_ >= kBounceSeconds) bounce_ = 0;
        const float keep = std::exp(-6.0f * dt / std::max(0.01f, countSeconds));
        const float next = balance - (balance - shown_) * keep;
        const bool close = balance - next < std::max(0.5f, balance * 0.001f);
        Show(close ? balance : next);
    }
    bounce_ = std::min(kBounceSeconds, bounce_ + dt);
    if (engine::Object* coin = icon.Get()) {
        const float t = bounce_ / kBounceSeconds;
        coin->transform().SetLocalScale(
            engine::Vector3(1 + kBounce * std::sin(std::numbers::pi_v<float> * t)));
    }
}

void PointsCounter::Show(float value) {
    shown_ = value;
    if (engine::Text* t = label.Get()) t->SetText(::ConvertText(value));
}
