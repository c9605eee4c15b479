/*
 * Binds the toggle to the sound flag, looking the settings record up on each use; while there is
 * none, nothing is read or written.
 */
#include "cashier/ui/ToggleButtonAudio.h"

#include "template/save_load/GlobalVariables.h"

namespace {
SettingsData* Settings() {
    const auto& data = GlobalVariables::GameData;
    return data && data->Settings ? data->Settings.get() : nullptr;
}
} // namespace

void ToggleButtonAudio::OnEnable() {
    SettingsData* s = Settings();
    if (!s) return;
    // Toggle flips the state, so the opposite is set first: with Sounds true, isOn becomes false,
    // then Toggle runs On and leaves it true.
    isOn = !s->Sounds;
    Toggle();
}

void ToggleButtonAudio::OnOnSelected() {
    if (SettingsData* s = Settings()) s->Sounds = true;
}

void ToggleButtonAudio::OnOffSelected() {
    if (SettingsData* s = Settings()) s->Sounds = false;
}
