/*
 * Adapts PlayerPrefManager, which has no virtual methods or base class, to the interface.
 */
#pragma once
// Forwards to the PlayerPrefManager it owns.
#include "template/save_load/IPlayerPrefManagerFacade.h"
#include "template/save_load/PlayerPrefManager.h"

namespace Quorlan::SaveLoadManager {

class PlayerPrefManagerFacade : public IPlayerPrefManagerFacade {
public:
    // The member hides its class's name here, so the type is written fully qualified.
    Quorlan::SaveLoadManager::PlayerPrefManager PlayerPrefManager;

    int32_t LoadLevelProgress() override { return PlayerPrefManager.LoadLevelProgress(); }
    void SaveLevelProgress(int32_t level) override { PlayerPrefManager.SaveLevelProgress(level); }
};

} // namespace Quorlan::SaveLoadManager
