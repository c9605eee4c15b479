/*
 * Switches a button between on and off, setting its colour and label and then calling the matching
 * hook. Toggle flips isOn last, so the hooks still see the old value; calling On or Off directly
 * leaves isOn unchanged.
 */
#include "game/ui/ToggleButtonBase.h"

#include "game/economy/Label.h"

void ToggleButtonBase::Toggle() {
    if (isOn)
        Off();
    else
        On();
    isOn = !isOn;
}

void ToggleButtonBase::On() {
    if (engine::Image* i = image.Get()) i->color = OnColor;
    Label::Set(_text, "ON");
    OnOnSelected();
}

void ToggleButtonBase::Off() {
    if (engine::Image* i = image.Get()) i->color = OffColor;
    Label::Set(_text, "OFF");
    OnOffSelected();
}
