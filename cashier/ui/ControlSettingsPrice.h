#pragma once
// The product price-band panel: minimum and maximum price of the cheap, mid
// and expensive products, stored by the product price handler.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "template/devtools/SliderBinder.h"

class ControlSettingsPrice : public engine::Component {
public:
    engine::Handle<SliderBinder> cheapMinPrice;
    engine::Handle<SliderBinder> cheapMaxPrice;
    engine::Handle<SliderBinder> midMinPrice;
    engine::Handle<SliderBinder> midMaxPrice;
    engine::Handle<SliderBinder> expensiveMinPrice;
    engine::Handle<SliderBinder> expensiveMaxPrice;

    void Init();
    // Prices are whole: the value is truncated toward zero.
    void OnCheapMinChange(const engine::Slider& slider);
    void OnCheapMaxChange(const engine::Slider& slider);
    void OnMidMinChange(const engine::Slider& slider);
    void OnMidMaxChange(const engine::Slider& slider);
    void OnExpenisveMinChange(const engine::Slider& slider);
    void OnEpensiveMaxChange(const engine::Slider& slider);
    void OnResetButtonClicked();

protected:
    void Start() override { Init(); }
};
