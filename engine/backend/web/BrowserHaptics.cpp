#include "engine/backend/web/BrowserHaptics.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
// Browsers refuse vibration before the player has touched the page, and some
// have no vibrator at all; either way the game goes on silently.
EM_JS(void, VibrateFor, (const int* pattern, int count), {
    if (typeof navigator.vibrate !== "function" || !navigator.userActivation ||
        !navigator.userActivation.hasBeenActive)
        return;
    const steps = [];
    for (let i = 0; i < count; ++i) steps.push(HEAP32[(pattern >> 2) + i]);
    try {
        navigator.vibrate(steps);
    } catch (e) {
    }
});
// clang-format on

void Vibrate(const std::vector<int>& pattern) {
    VibrateFor(pattern.data(), int(pattern.size()));
}

} // namespace

std::vector<int> BrowserHaptics::Pattern(HapticType type) {
    switch (type) {
    case HapticType::Success:
        return {20, 60, 40};
    case HapticType::Failure:
        return {50, 50, 50, 50, 50};
    case HapticType::LightImpact:
        return {10};
    case HapticType::SoftImpact:
        return {15};
    }
    return {10};
}

void BrowserHaptics::Play(HapticType type, const HapticOptions&) {
    // Every pattern is played as vibration, so the fallback option changes nothing here.
    engine::Vibrate(Pattern(type));
}

void BrowserHaptics::Vibrate() {
    engine::Vibrate({400}); // a phone's plain vibration
}

} // namespace engine
