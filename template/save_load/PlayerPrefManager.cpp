/*
 * Reads and writes one integer under a single key in the shared preference store.
 */
#include "template/save_load/PlayerPrefManager.h"

#include "engine/platform/Preferences.h"

namespace Quorlan::SaveLoadManager {

int32_t PlayerPrefManager::LoadLevelProgress() {
    auto& preferences = engine::Preferences::Shared();
    if (preferences.HasKey(_levelProgressionKey)) return preferences.GetInt(_levelProgressionKey);
    // Stores the default, so later loads find the key and take the branch above.
    preferences.SetInt(_levelProgressionKey, 1);
    return 1;
}

void PlayerPrefManager::SaveLevelProgress(int32_t level) {
    engine::Preferences::Shared().SetInt(_levelProgressionKey, level);
}

} // namespace Quorlan::SaveLoadManager
