#include "cashier/ui/VibrationController.h"

#include "engine/platform/Haptics.h"
#include "template/save_load/GlobalVariables.h"

engine::Handle<VibrationController> VibrationController::Instance;

namespace {
// No record yet (or no settings in it) counts as the default: vibration on.
bool VibrationAllowed() {
    const auto& data = GlobalVariables::GameData;
    return !data || !data->Settings || data->Settings->Vibration;
}
} // namespace

void VibrationController::Haptic(HapticKind kind) {
    if (!VibrationAllowed()) return;
    // No fallback to a plain vibration, no controller rumble, no particular controller.
    const engine::HapticOptions options{};
    switch (kind) {
    case HapticKind::None:
        engine::Haptics::Vibrate();
        return;
    case HapticKind::Success:
        engine::Haptics::Play(engine::HapticType::Success, options);
        return;
    case HapticKind::Failure:
        engine::Haptics::Play(engine::HapticType::Failure, options);
        return;
    case HapticKind::LightImpact:
        engine::Haptics::Play(engine::HapticType::LightImpact, options);
        return;
    case HapticKind::SoftImpact:
        engine::Haptics::Play(engine::HapticType::SoftImpact, options);
        return;
    }
}
