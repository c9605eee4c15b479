#pragma once
// Haptics of a machine without a vibration motor: every call does nothing.
#include "engine/platform/HapticsBackend.h"

namespace engine {

class DesktopHaptics : public HapticsBackend {
public:
    void Play(HapticType, const HapticOptions&) override {}
    void Vibrate() override {}
};

} // namespace engine
