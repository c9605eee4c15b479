/*
 * Carries a toggle button's on and off choices into the settings record, and does nothing while
 * there is no settings record.
 */
#include "cashier/ui/ToggleButtonVibration.h"

#include "template/save_load/GlobalVariables.h"

namespace {
SettingsData* Settings() {
    const auto& data = GlobalVariables::GameData;
    return data && data->Settings ? data->Settings.get() : nullptr;
}
} // namespace

void ToggleButtonVibration::OnEnable() {
    SettingsData* s = Settings();
    if (!s) return;
    // Preset to the opposite so that Toggle flips it to the stored value.
    isOn = !s->Vibration;
    Toggle();
}

void ToggleButtonVibration::OnOnSelected() {
    if (SettingsData* s = Settings()) s->Vibration = true;
}

void ToggleButtonVibration::OnOffSelected() {
    if (SettingsData* s = Settings()) s->Vibration = false;
}
