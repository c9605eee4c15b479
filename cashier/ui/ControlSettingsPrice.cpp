/*
 * Connects six price sliders to the product price handler, which holds the values. Init copies the
 * prices out and fills the sliders, and each change is cut to a whole number and passed to the
 * handler's matching method. While no handler exists, filling and editing both do nothing.
 */
#include "cashier/ui/ControlSettingsPrice.h"

#include "cashier/gameplay/ProductPriceHandler.h"

namespace {

// Looked up at each use rather than kept, so the panel never holds on to a handler from an earlier
// moment.
ProductPriceHandler* Handler() {
    return ProductPriceHandler::instance.Get();
}

// The cast drops the fraction: 7.9 becomes 7 and -0.5 becomes 0.
int Whole(const engine::Slider& slider) {
    return static_cast<int>(slider.Value());
}

void Fill(const engine::Handle<SliderBinder>& row, int32_t value) {
    if (row) row->UpdateGivenValue(static_cast<float>(value));
}

} // namespace

void ControlSettingsPrice::Init() {
    const ProductPriceHandler* h = Handler();
    if (!h) return;
    // Copies first: each fill runs a handler that stores a price.
    const int32_t prices[] = {h->cheapMinPrice, h->cheapMaxPrice,     h->midMinPrice,
                              h->midMaxPrice,   h->expensiveMinPrice, h->expensiveMaxPrice};
    // The indexes follow the order of the array above, so a change to one list must be made in the
    // other too.
    Fill(cheapMinPrice, prices[0]);
    Fill(cheapMaxPrice, prices[1]);
    Fill(midMinPrice, prices[2]);
    Fill(midMaxPrice, prices[3]);
    Fill(expensiveMinPrice, prices[4]);
    Fill(expensiveMaxPrice, prices[5]);
}

void ControlSettingsPrice::OnCheapMinChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnCheapMinChange(Whole(slider));
}
void ControlSettingsPrice::OnCheapMaxChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnCheapMaxChange(Whole(slider));
}
void ControlSettingsPrice::OnMidMinChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnMidMinChange(Whole(slider));
}
void ControlSettingsPrice::OnMidMaxChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnMidMaxChange(Whole(slider));
}
void ControlSettingsPrice::OnExpenisveMinChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnExpensiveMinChange(Whole(slider));
}
void ControlSettingsPrice::OnEpensiveMaxChange(const engine::Slider& slider) {
    if (auto* h = Handler()) h->OnExpensiveMaxChange(Whole(slider));
}

// The handler is reset first because Init shows whatever prices it finds there.
void ControlSettingsPrice::OnResetButtonClicked() {
    if (auto* h = Handler()) h->Reset();
    Init();
}
