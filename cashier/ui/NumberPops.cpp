/*
 * Flies a fixed pool of text labels. Creation records where each label rests and hides it; Pop
 * then takes the labels in turn, and Update ages those in flight and hides them when their time is
 * up. An age below zero marks a free label, and flights_ runs parallel to labels, so the pool must
 * be filled before OnCreate and keep its size.
 */
#include "cashier/ui/NumberPops.h"

#include "cashier/economy/Label.h"
#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

void NumberPops::OnCreate() {
    flights_.assign(labels.size(), {});
    for (size_t i = 0; i < labels.size(); ++i)
        if (engine::Text* label = labels[i].Get()) {
            flights_[i].from = label->rectTransform().AnchoredPosition();
            flights_[i].alpha = label->color.a;
            label->gameObject().SetActive(false);
        }
}

void NumberPops::Pop(const std::string& text) {
    if (flights_.empty()) return;
    // The next label round the pool is the one that has flown longest.
    const size_t i = next_;
    next_ = (next_ + 1) % flights_.size();
    engine::Text* label = labels[i].Get();
    if (!label) return;
    Label::Set(labels[i], text);
    label->gameObject().SetActive(true);
    flights_[i].age = 0;
    Pose(*label, flights_[i]);
}

int NumberPops::InFlight() const {
    return static_cast<int>(std::count_if(flights_.begin(), flights_.end(),
                                          [](const Flight& f) { return f.age >= 0; }));
}

void NumberPops::Update() {
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < flights_.size(); ++i) {
        Flight& f = flights_[i];
        engine::Text* label = labels[i].Get();
        if (f.age < 0 || !label) continue;
        f.age += dt;
        if (f.age >= seconds) {
            // Frees the slot; its place and alpha stay recorded for the next pop.
            f.age = -1;
            label->gameObject().SetActive(false);
            continue;
        }
        Pose(*label, f);
    }
}

void NumberPops::Pose(engine::Text& label, const Flight& f) {
    const float t = std::clamp(f.age / std::max(0.05f, seconds), 0.0f, 1.0f);
    // Up fast and slowing; in with a spring in the first fifth; out in the last third.
    const float up = 1 - (1 - t) * (1 - t);
    label.rectTransform().SetAnchoredPosition(f.from + rise * up);
    // Half a sine wave: 1.5 times the size at t = 0.1, back to 1 at t = 0.2.
    const float spring = t < 0.2f ? 1 + 0.5f * std::sin(3.14159265f * t / 0.2f) : 1.0f;
    label.transform().SetLocalScale(engine::Vector3(spring, spring, 1));
    // Scales the recorded alpha, not the current one, so fading never compounds: full until t =
    // 0.65, half at t = 0.825.
    label.color.a = f.alpha * std::clamp((1 - t) / 0.35f, 0.0f, 1.0f);
}
