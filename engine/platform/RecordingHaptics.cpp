/*
 * Appends each haptic request to one list in call order and counts by scanning it. A plain
 * vibration is stored without a type, which equals no HapticType, so Count leaves vibrations out
 * and VibrationCount finds only them.
 */
#include "engine/platform/RecordingHaptics.h"

#include <algorithm>

namespace engine {

void RecordingHaptics::Play(HapticType type, const HapticOptions& options) {
    calls_.push_back({type, options});
}

void RecordingHaptics::Vibrate() {
    calls_.push_back({std::nullopt, {}});
}

int RecordingHaptics::Count(HapticType type) const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [&](const HapticCall& c) { return c.type == type; }));
}

int RecordingHaptics::VibrationCount() const {
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(),
                                          [](const HapticCall& c) { return c.IsVibration(); }));
}

} // namespace engine
