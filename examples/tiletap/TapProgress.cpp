/*
 * Carries the level number between the save file and the level manager, with the record in memory
 * as the copy that gets saved.
 */
#include "examples/tiletap/TapProgress.h"

#include "engine/core/Log.h"
#include "template/levels/LevelManager.h"

#include <filesystem>

namespace tiletap {

void TapProgress::OnCreate() {
    Instance = this;
    // Set before any loading, so each way out below leaves a usable record. A loaded one replaces
    // it only if its level number is at least 1.
    record = std::make_shared<TapRecord>();
    if (!std::filesystem::exists(Quorlan::SaveLoadManager::DataManager::PathFor(kFileName))) return;
    try {
        if (auto loaded = store_.Load<TapRecord>(kFileName); loaded && loaded->LevelNumber >= 1)
            record = loaded;
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Tile Tap save cannot be read, starting afresh: ") +
                           e.what());
    }
}

void TapProgress::Start() {
    if (LevelManager* levels = LevelManager::Instance.Get())
        levels->_levelNumber = record->LevelNumber;
}

void TapProgress::LevelCleared(int taps) {
    const LevelManager* levels = LevelManager::Instance.Get();
    // Clearing level 3 stores 4; without a level manager the record's own number is advanced.
    record->LevelNumber = (levels ? levels->_levelNumber : record->LevelNumber) + 1;
    record->TotalTaps += taps;
    Save();
}

void TapProgress::Save() {
    try {
        store_.Save(*record, kFileName);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Tile Tap save failed: ") + e.what());
    }
}

void TapProgress::OnApplicationPause(bool paused) {
    if (paused) Save();
}

} // namespace tiletap
