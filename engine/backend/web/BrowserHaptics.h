#pragma once
// Haptics in a phone's browser: the Vibration API (navigator.vibrate), where
// the browser has one. Patterns become short vibration sequences; elsewhere
// (desktop browsers, iOS) nothing is played.
#include "engine/platform/HapticsBackend.h"

#include <vector>

namespace engine {

class BrowserHaptics : public HapticsBackend {
public:
    void Play(HapticType type, const HapticOptions& options) override;
    void Vibrate() override;

    // The vibration pattern of a haptic type: on, off, on... in milliseconds.
    static std::vector<int> Pattern(HapticType type);
};

} // namespace engine
