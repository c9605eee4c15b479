/*
 * Reads the stored switch once at start, flips and stores it on each button click, and lets a tap
 * through while the value is 0, which also holds until Start has run.
 */
#include "cashier/gameplay/VibrationManager.h"

#include "engine/platform/Haptics.h"
#include "engine/platform/Preferences.h"

engine::Handle<VibrationManager> VibrationManager::instance;

namespace {
constexpr const char* Key = "vibrateVal";
}

void VibrationManager::Start() {
    vibrateVal = engine::Preferences::Shared().GetInt(Key, 0);
    SetSprite();
}

void VibrationManager::SetSprite() {
    engine::Image* image = buttonImage.Get();
    if (!image) return;
    image->sprite = vibrateVal != 0 ? disableSprite : enableSprite;
    image->SetNativeSize(); // an unregistered sprite keeps the rectangle as it is
}

void VibrationManager::OnVibrateButtonClick() {
    // A stored value other than 0 counts as off, so a click turns even a 5 back to 0.
    vibrateVal = vibrateVal == 0 ? 1 : 0;
    engine::Preferences::Shared().SetInt(Key, vibrateVal);
    SetSprite();
}

void VibrationManager::PlaySoftVibration() {
    if (vibrateVal == 0) engine::Haptics::Play(engine::HapticType::LightImpact, {});
}
