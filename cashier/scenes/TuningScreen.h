#pragma once
// The developer tuning screen of the game scene, reachable from code: the
// screenshot command opens a panel before it draws.
#include <string_view>

namespace scenes {

// Names of the panels, as OpenTuningPanel takes them.
inline constexpr std::string_view kTuningPanels[] = {"settings", "camera", "speed",
                                                     "amount",   "points", "price"};

// Opens the settings panel, then the named sub-panel, as the buttons would.
// False for an unknown name or when the active scene has no tuning screen.
bool OpenTuningPanel(std::string_view name);

inline constexpr const char* kTuningCanvasName = "TuningCanvas";
inline constexpr const char* kSettingsButtonName = "SettingsButton";

} // namespace scenes
