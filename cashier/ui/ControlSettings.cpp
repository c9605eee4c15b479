/*
 * Edits the pricing of one upgrade, with the save record's ItemData as the only store. Init reads
 * the six values under the key from Name and fills the sliders; each change handler writes its one
 * value back under that key. The record is looked up on every call, and without it the handlers do
 * nothing.
 */
#include "cashier/ui/ControlSettings.h"

#include "template/save_load/GlobalVariables.h"

namespace {

ItemData* Items() {
    const auto& data = GlobalVariables::GameData;
    return data ? data->itemData.get() : nullptr;
}

void Fill(const engine::Handle<SliderBinder>& row, float value) {
    if (row) row->UpdateGivenValue(value);
}

} // namespace

// The views refer to string literals, so they stay valid after the call. A value outside the enum
// gives an empty view.
std::string_view ControlSettings::Name(DataType type) {
    switch (type) {
    case DataType::speed:
        return "speed";
    case DataType::amount:
        return "amount";
    case DataType::points:
        return "points";
    }
    return {};
}

void ControlSettings::Init() {
    const ItemData* items = Items();
    if (!items) return;
    // Copies first: each fill runs a handler that writes the record.
    const std::string_view t = Name(dataType);
    const float base = items->GetBasePrice(t);
    const float first = items->GetFirstMultiplier(t);
    const float second = items->GetSecondMultiplier(t);
    const float third = items->GetThirdMultiplier(t);
    // The start levels are integers and the sliders carry floats; the conversion is exact up to
    // 16,777,216.
    const auto secondStart = static_cast<float>(items->GetSecondPriceStart(t));
    const auto thirdStart = static_cast<float>(items->GetThirdPriceStart(t));
    Fill(basePrice, base);
    Fill(priceMultiplier1, first);
    Fill(priceMultiplier2, second);
    Fill(priceMultiplier3, third);
    Fill(secondPriceStart, secondStart);
    Fill(thirdPriceStart, thirdStart);
}

// The key is taken from dataType at the time of the change. After dataType is altered, Init must
// run again or the sliders show one upgrade while edits go to another.
void ControlSettings::OnBasePriceChanged(const engine::Slider& slider) {
    if (ItemData* items = Items()) items->SetBasePrice(Name(dataType), slider.Value());
}

void ControlSettings::OnFirstMultiplierChanged(const engine::Slider& slider) {
    if (ItemData* items = Items()) items->SetFirstPriceMultplier(Name(dataType), slider.Value());
}

void ControlSettings::OnSecondMultiplierChanged(const engine::Slider& slider) {
    if (ItemData* items = Items()) items->SetSecondPriceMultplier(Name(dataType), slider.Value());
}

void ControlSettings::OnThirdMultplierChanged(const engine::Slider& slider) {
    if (ItemData* items = Items()) items->SetThirdPriceMultplier(Name(dataType), slider.Value());
}

void ControlSettings::OnSecondPriceChanged(const engine::Slider& slider) {
    if (ItemData* items = Items())
        items->SetSecondPriceStart(Name(dataType), static_cast<int32_t>(slider.Value()));
}

void ControlSettings::OnThirdPriceChanged(const engine::Slider& slider) {
    if (ItemData* items = Items())
        items->SetThirdPriceStart(Name(dataType), static_cast<int32_t>(slider.Value()));
}

// The record is reset before Init reads it; the other way round the sliders would be filled with
// the old values. Panels for other upgrades show their defaults once their own Init runs.
void ControlSettings::OnResetButtonClicked() {
    if (ItemData* items = Items()) items->Reset();
    Init();
}
