#pragma once
// Switches the settings record's `Sounds` flag; enabling it shows the flag's
// current state (and writes the same value back).
#include "cashier/ui/ToggleButtonBase.h"

class ToggleButtonAudio : public ToggleButtonBase {
protected:
    void OnEnable() override;
    void OnOnSelected() override;
    void OnOffSelected() override;
};
