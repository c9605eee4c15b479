#pragma once
// Switches the settings record's `Vibration` flag; enabling it shows the flag's
// current state (and writes the same value back).
#include "cashier/ui/ToggleButtonBase.h"

class ToggleButtonVibration : public ToggleButtonBase {
protected:
    void OnEnable() override;
    void OnOnSelected() override;
    void OnOffSelected() override;
};
