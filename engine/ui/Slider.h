#pragma once
// A slider over a range. Its value is always inside the range (and whole when
// asked for); the value-changed event is raised whenever the value changes,
// whether by a finger or by code, and not when it is set to what it was.
// A finger sets the value from its x across the slider's rectangle.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
public:
    ENGINE_CLONEABLE(Slider)

    Event<float> onValueChanged;

    float MinValue() const { return minValue_; }
    float MaxValue() const { return maxValue_; }
    bool WholeNumbers() const { return wholeNumbers_; }
    float Value() const { return value_; }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const;

    void SetMinValue(float v);
    void SetMaxValue(float v);
    void SetWholeNumbers(bool whole);
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    void SetNormalizedValue(float t);

    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;

private:
    float minValue_ = 0;
    float maxValue_ = 1;
    bool wholeNumbers_ = false;
    float value_ = 0;

    float Constrain(float v) const;
    void Set(float v, bool notify);
    void SetFromPointer(Vector2 screenPixels);
};

} // namespace engine
