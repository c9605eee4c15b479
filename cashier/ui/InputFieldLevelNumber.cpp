/*
 * Turns typed text into a starting level, in a strict parse that takes the whole text or nothing.
 * An accepted number goes into the global variables, while the reload itself is left to the
 * settings panel when it closes.
 */
#include "cashier/ui/InputFieldLevelNumber.h"

#include "cashier/ui/SettingsPanelController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "template/save_load/GlobalVariables.h"

#include <charconv>

std::optional<int32_t> InputFieldLevelNumber::ParseLevelNumber(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    // from_chars accepts a minus but no plus, so the plus is removed by hand; without the check
    // after it, "+-5" would pass as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Both tests matter: "12a" yields 12 but stops before the end, and 2147483648 is out of range.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

void InputFieldLevelNumber::OnValueChanged(std::string value) {
    // The reload is asked for before the parse, so even a rejected edit
    // reloads at the last accepted level.
    auto* panel = engine::FindObjectOfType<SettingsPanelController>(true);
    if (panel) panel->ReloadTheScene = true;
    const std::optional<int32_t> level = ParseLevelNumber(value);
    if (!panel || !level) {
        engine::Log::Info("Format error");
        return;
    }
    GlobalVariables::StartingLevelFromSettingsPanel = *level;
}
