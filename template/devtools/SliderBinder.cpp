#include "template/devtools/SliderBinder.h"

#include "engine/core/Object.h"
#include "engine/platform/Culture.h"

engine::Slider* SliderBinder::Slider() {
    if (!slider) slider = GetComponentInChildren<engine::Slider>(true);
    return slider.Get();
}

std::string SliderBinder::FormatValue(float value) {
    return engine::Culture::Padded(value, 2, 2);
}

std::string SliderBinder::FormatInitValue(float value) {
    return engine::Culture::Fixed(value, 1);
}

void SliderBinder::Init(const std::string& name, float initValue, engine::Vector2 range,
                        std::function<void(float)> onChange) {
    engine::Slider* s = Slider();
    changeValue = std::move(onChange);
    if (nameText) nameText->SetText(name);
    if (valueText) valueText->SetText(FormatInitValue(initValue));
    if (!s) return;
    s->SetMinValue(range.x);
    s->SetMaxValue(range.y);
    s->SetValue(initValue);
}

void SliderBinder::ValueChange(float value) {
    if (valueText) valueText->SetText(FormatValue(value));
    if (changeValue) changeValue(value);
}

void SliderBinder::UpdateGivenValue(float value) {
    if (engine::Slider* s = Slider()) {
        // A value from code is kept as it is: the slider's range reaches out to
        // it rather than clipping it, since the value-changed event writes the
        // slider's value back to where the value came from.
        if (value < s->MinValue()) s->SetMinValue(value);
        if (value > s->MaxValue()) s->SetMaxValue(value);
        s->SetValue(value);
    }
    if (valueText) valueText->SetText(FormatValue(value));
    if (changeValue) changeValue(value);
}
