#pragma once
// The one place where the live save record is published to the game, with
// the remote-configuration record in force and the level typed into the
// developer settings panel. Every user reads these same slots, so a
// replacement of the record is seen by all.
#include "template/save_load/GameData.h"

#include <cstdint>
#include <memory>

class RemoteConfig;

class GlobalVariables {
public:
    GlobalVariables() = delete;

    static inline std::shared_ptr<::GameData> GameData;
    static inline std::shared_ptr<::RemoteConfig> RemoteConfig;
    static inline int32_t StartingLevelFromSettingsPanel = 0;
};
