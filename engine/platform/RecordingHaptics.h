#pragma once
// Haptics that remember every call instead of playing it (tests, debug overlays).
#include "engine/platform/HapticsBackend.h"

#include <optional>
#include <vector>

namespace engine {

struct HapticCall {
    std::optional<HapticType> type; // none: a plain vibration
    HapticOptions options;

    bool IsVibration() const { return !type.has_value(); }
    friend bool operator==(const HapticCall&, const HapticCall&) = default;
};

class RecordingHaptics : public HapticsBackend {
public:
    void Play(HapticType type, const HapticOptions& options) override;
    void Vibrate() override;

    const std::vector<HapticCall>& Calls() const { return calls_; }
    int Count(HapticType type) const;
    int VibrationCount() const;
    void Clear() { calls_.clear(); }

private:
    std::vector<HapticCall> calls_;
};

} // namespace engine
