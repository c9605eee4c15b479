#pragma once
// One upgrade's price-ladder panel: base price, three multipliers and the two
// levels where the second and third multipliers start, edited in the live
// save record's ItemData under the panel's upgrade key.
#include "engine/core/Component.h"
#include "engine/ui/Slider.h"
#include "template/devtools/SliderBinder.h"

#include <string_view>

class ControlSettings : public engine::Component {
public:
    enum class DataType { speed = 0, amount = 1, points = 2 };

    engine::Handle<SliderBinder> basePrice;
    engine::Handle<SliderBinder> priceMultiplier1;
    engine::Handle<SliderBinder> priceMultiplier2;
    engine::Handle<SliderBinder> priceMultiplier3;
    engine::Handle<SliderBinder> secondPriceStart;
    engine::Handle<SliderBinder> thirdPriceStart;
    DataType dataType = DataType::speed;

    void Init();
    void OnBasePriceChanged(const engine::Slider& slider);
    void OnFirstMultiplierChanged(const engine::Slider& slider);
    void OnSecondMultiplierChanged(const engine::Slider& slider);
    void OnThirdMultplierChanged(const engine::Slider& slider);
    // Start levels are whole: the value is truncated toward zero.
    void OnSecondPriceChanged(const engine::Slider& slider);
    void OnThirdPriceChanged(const engine::Slider& slider);
    // Every upgrade's pricing back to its defaults, not only this panel's.
    void OnResetButtonClicked();

    // The ItemData key of a panel's upgrade: "speed", "amount" or "points".
    static std::string_view Name(DataType type);

protected:
    void Start() override { Init(); }
};
