#pragma once
// Plays the haptics of the game-state changes, unless the settings record's
// `Vibration` flag is off. The kind "None" is a plain device vibration.
#include "engine/core/Component.h"

enum class HapticKind { None, Success, Failure, LightImpact, SoftImpact };

class VibrationController : public engine::Component {
public:
    static engine::Handle<VibrationController> Instance;

    void Haptic(HapticKind kind);

protected:
    void OnCreate() override { Instance = this; }
};
