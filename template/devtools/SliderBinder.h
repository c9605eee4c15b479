#pragma once
// One slider row of the tuning screen: a slider with a name label and a value
// label. Code sets the slider through UpdateGivenValue; a finger moves it and
// the slider's value-changed event reaches ValueChange.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <functional>
#include <string>

class SliderBinder : public engine::Component {
public:
    engine::Handle<engine::Slider> slider; // found among the children on first use
    engine::Handle<engine::Text> nameText;
    engine::Handle<engine::Text> valueText;
    std::function<void(float)> changeValue; // empty unless Init was called

    void Init(const std::string& name, float initValue, engine::Vector2 range,
              std::function<void(float)> onChange);
    // The slider's value-changed handler.
    void ValueChange(float value);
    // Sets the slider from code, widening its range to a value outside it; the
    // slider raises its event when the value changes.
    void UpdateGivenValue(float value);

    engine::Slider* Slider();

    // "00.00": at least two digits before the separator, two after.
    static std::string FormatValue(float value);
    // "F1": one decimal.
    static std::string FormatInitValue(float value);
};
