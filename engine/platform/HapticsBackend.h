#pragma once
// What a haptics library offers the game: patterned haptics and a plain vibration.
namespace engine {

enum class HapticType { Success, Failure, LightImpact, SoftImpact };

// Library options; the defaults are what the game asks for everywhere.
struct HapticOptions {
    bool fallbackToVibration = false; // vibrate plainly where the pattern is unsupported
    bool gameControllerRumble = false;
    int controllerId = -1; // -1: no particular controller

    friend bool operator==(const HapticOptions&, const HapticOptions&) = default;
};

class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticType type, const HapticOptions& options) = 0;
    virtual void Vibrate() = 0;
};

} // namespace engine
