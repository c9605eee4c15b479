/*
 * Runs the look and the derived class's hook for the new state. Only Toggle changes isOn; calling
 * On or Off directly leaves it as it was.
 */
#include "cashier/ui/ToggleButtonBase.h"

#include "cashier/economy/Label.h"

void ToggleButtonBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    // Flipped last, so the hooks still see the old value.
    isOn = !isOn;
}

void ToggleButtonBase::On() {
    if (engine::Image* i = image.Get()) {
        i->color = OnColor;
        if (!OnSprite.empty()) i->sprite = OnSprite;
    }
    Label::Set(_text, "ON");
    OnOnSelected();
}

void ToggleButtonBase::Off() {
    if (engine::Image* i = image.Get()) {
        i->color = OffColor;
        if (!OffSprite.empty()) i->sprite = OffSprite;
    }
    Label::Set(_text, "OFF");
    OnOffSelected();
}
