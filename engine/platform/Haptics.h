#pragma once
// The haptics back end in force: a phone build installs the device's, tests a
// RecordingHaptics; by default the desktop one, which plays nothing.
#include "engine/platform/HapticsBackend.h"

#include <memory>

namespace engine {

class Haptics {
public:
    static HapticsBackend& Current();
    // Null puts back the desktop back end.
    static void SetCurrent(std::shared_ptr<HapticsBackend> backend);

    static void Play(HapticType type, const HapticOptions& options = {}) {
        Current().Play(type, options);
    }
    static void Vibrate() { Current().Vibrate(); }
};

} // namespace engine
