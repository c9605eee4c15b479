/*
 * Loads the game record when enabled, publishes it as GlobalVariables::GameData, and writes that
 * shared record back on pause, on quit or on request. Both pointers then refer to one object, so a
 * change made through either is seen through the other. When no record can be loaded and none is
 * in memory, a new one is built from the scene's camera tuning and saved.
 */
#include "game/save_load/SaveLoadController.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "game/economy/UpgradeItem.h"
#include "game/levels/LevelManager.h"
#include "game/save_load/GlobalVariables.h"

void SaveLoadController::OnCreate() {
    // A second controller must not become the instance; the one already there stays in charge.
    if (Instance && Instance.Get() != this) {
        gameObject().SetActive(false); // never enabled, so it never loads
        engine::Engine::Current().Destroy(&gameObject());
        return;
    }
    Instance = this;
}

void SaveLoadController::OnEnable() {
    _gameData = LoadGameData();
    GlobalVariables::GameData = _gameData;
}

void SaveLoadController::OnApplicationPause(bool paused) {
    if (paused) SaveGameData();
}

void SaveLoadController::OnApplicationQuit() {
    SaveGameData();
}

std::shared_ptr<GameData> SaveLoadController::LoadGameData() {
    try {
        _gameData = Facade.Load<GameData>(kFileName);
        if (!_gameData) { // a null root: no record to go on
            _gameData = CreateInitialGameData(false);
            Facade.Save(*_gameData, kFileName);
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("Game Data Loading Error = ") + e.what());
        // A failed load leaves _gameData as it was, so a record from an earlier load is kept and a
        // new one is made only if there is none.
        if (!_gameData) {
            _gameData = CreateInitialGameData(false);
            Facade.Save(*_gameData, kFileName);
        }
    }
    return _gameData;
}

void SaveLoadController::SaveGameData() {
    // The shared pointer decides what is written: a record put there by other code replaces this
    // one's, and a null one writes nothing.
    _gameData = GlobalVariables::GameData;
    if (_gameData) Facade.Save(*_gameData, kFileName);
}

std::shared_ptr<GameData> SaveLoadController::CreateInitialGameData(bool isReset) {
    const auto& current = GlobalVariables::GameData;
    // Only a reset uses the stored defaults, and only if a live record with settings exists;
    // otherwise the tuning comes from the scene.
    const bool fromDefaults = isReset && current && current->Settings;
    return std::make_shared<GameData>(fromDefaults ? TuningFromDefaults(*current->Settings)
                                                   : TuningFromScene());
}

void SaveLoadController::ResetGame() {
    for (const auto& item : items)
        if (UpgradeItem* i = item.Get()) i->ResetGame();
    if (LevelManager* manager = LevelManager::Instance.Get()) manager->OnResetGame();
    // Saved after the items and the level manager have reset, and before the scene reloads.
    SaveGameData();
    engine::SceneManager::LoadScene("GameScene");
}

void SaveLoadController::ResetAllProgress() {
    _gameData = CreateInitialGameData(true);
    // Must precede the save, which reads this pointer back; otherwise the old record would be
    // written again.
    GlobalVariables::GameData = _gameData;
    SaveGameData();
    engine::Preferences::Shared().DeleteAll();
}

CameraTuning SaveLoadController::TuningFromScene() const {
    return SceneCameraTuning ? SceneCameraTuning() : CameraTuning{};
}

CameraTuning SaveLoadController::TuningFromDefaults(const SettingsData& s) {
    const auto vector = [](const std::shared_ptr<Vector3DataType>& v) {
        // A vector missing from the settings counts as zero.
        return v ? v->GetVector3() : glm::vec3(0.0f);
    };
    // Filled by position, so this order must match the fields of CameraTuning.
    return {s.FreeCameraCameraMoveFactorDefault,
            s.FreeCameraMoveFactorDefault,
            vector(s.FreeCameraPositionOffsetDefault),
            vector(s.FreeCameraAnglesDefault),
            s.FreeCameraSpeedDefault,
            vector(s.TargetCameraPosOffsetDefault),
            vector(s.TargetCameraLookOffsetDefault),
            s.TargetCameraFollowSpeedDefault,
            s.TargetCameraLookSpeedDefault};
}
