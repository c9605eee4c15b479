/*
 * Turns pointer positions and set values into one constrained number. Every change goes through
 * Set, which limits the value, drops repeats and raises the event if asked.
 */
#include "engine/ui/Slider.h"

#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    // The ends are sorted because the range may run backwards, with the minimum above the maximum.
    v = math::Clamp(v, std::min(minValue_, maxValue_), std::max(minValue_, maxValue_));
    return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
    float next = Constrain(v);
    if (next == value_) return;
    // Stored before the event, so a handler that reads Value sees the new number.
    value_ = next;
    if (notify) onValueChanged.Invoke(value_);
}

float Slider::NormalizedValue() const {
    if (minValue_ == maxValue_) return 0;
    return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float t) {
    SetValue(math::LerpUnclamped(minValue_, maxValue_, math::Clamp01(t)));
}

// Narrowing the range or asking for whole numbers may move the value, which
// counts as a change like any other.
void Slider::SetMinValue(float v) {
    minValue_ = v;
    SetValue(value_);
}

void Slider::SetMaxValue(float v) {
    maxValue_ = v;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

void Slider::SetFromPointer(Vector2 p) {
    Rect r = RectTransform::Of(gameObject()).ScreenRect();
    if (r.width <= 0) return;
    // With the rectangle at x 100 and 400 wide, a finger at 200 gives 0.25, or 2.5 on a range of 0
    // to 10.
    SetNormalizedValue((p.x - r.x) / r.width);
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromPointer(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (IsInteractable()) SetFromPointer(e.position);
}

} // namespace engine
