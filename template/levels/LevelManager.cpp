/*
 * Turns a level number into an index in the level list and shows that object while hiding the
 * others. Start takes the number from the record, or seeds an unset record with its own, then runs
 * SetLevelIndex before LoadLevel, which only reads the index. NextLevel stores and saves the
 * raised number before loading the scene, since the number reaches the next manager through the
 * record. A retry stays in the scene and fires OnResetScene instead.
 */
#include "template/levels/LevelManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PublisherSdk.h"
#include "template/game_states/GameStateManager.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

using Quorlan::GameStatesFactory::GameStates;

engine::Handle<LevelManager> LevelManager::Instance;

namespace {
// The save controller's game reset reaches the level manager of the moment.
const bool kResetLevelSet = (
    SaveLoadController::ResetLevel =
        [] {
            // Looked up at the time of the call, so a reset with no manager alive does nothing.
            if (LevelManager* manager = LevelManager::Instance.Get()) manager->OnResetGame();
        },
    true);
} // namespace

LevelNumberRecord* LevelManager::Record() const {
    // A linked record is returned as it is, even when null, with no fall back to the template's;
    // callers check for null.
    if (LevelRecord.record) return LevelRecord.record();
    return GlobalVariables::GameData.get();
}

void LevelManager::SaveRecord() const {
    if (LevelRecord.save)
        LevelRecord.save();
    else if (auto* save = SaveLoadController::Instance.Get())
        save->SaveGameData();
}

// A manager with nothing to show, or whose repeat start lies outside its list,
// is a scene built wrong: it plays on, showing no level, and says why.
void LevelManager::ReportLevelList() const {
    const int count = static_cast<int>(levels.size());
    if (count == 0) {
        engine::Log::Error("LevelManager " + gameObject().name +
                           " has no level objects: no level is shown");
        return;
    }
    if (RepeatStartingLevel < 0 || RepeatStartingLevel >= count)
        engine::Log::Error("LevelManager " + gameObject().name + ": RepeatStartingLevel " +
                           std::to_string(RepeatStartingLevel) + " is outside 0 to " +
                           std::to_string(count - 1) + ": levels past " + std::to_string(count) +
                           " show nothing");
}

void LevelManager::Start() {
    ReportLevelList();
    // The record's keeper has loaded it when it was created or enabled.
    if (LevelNumberRecord* record = Record()) {
        // Zero means that no number has been stored yet, so the component's own number goes into
        // the record.
        if (record->StoredLevelNumber() != 0)
            _levelNumber = record->StoredLevelNumber();
        else
            record->StoreLevelNumber(_levelNumber);
    }
    SetLevelIndex(_levelNumber);
    LoadLevel();
    engine::PublisherSdk::Current().LevelStarted(_levelNumber);
}

void LevelManager::SetLevelIndex(int levelNumber) {
    const int count = static_cast<int>(levels.size());
    const int repeat = RepeatStartingLevel;
    // C++ remainders take the sign of the dividend, as the rule expects; the
    // arithmetic is 64-bit so that no level number can overflow it.
    const int64_t number = levelNumber;
    // Numbers count from 1 and indices from 0. With 5 levels, number 5 gives 4, and number 0 gives
    // -1, which matches no entry in LoadLevel.
    _levelIndex = count > 0 ? int((number - 1) % count) : -1;
    // Past the end of the list the numbers cycle from RepeatStartingLevel to the last level. With
    // 5 levels and a repeat start of 2, the cycle is 3 long: number 6 gives 2, number 8 gives 4
    // and number 9 is back at 2.
    if (count < levelNumber) {
        const int cycle = count - repeat;
        _levelIndex = cycle > 0 ? int(repeat + (number - count - 1) % cycle) : -1;
    }
}

void LevelManager::LoadLevel() {
    for (int i = 0; i < static_cast<int>(levels.size()); ++i) {
        engine::Object* level = levels[i].Get();
        if (!level) continue;
        // With an index of -1 no entry matches: all listed objects are hidden and Level keeps its
        // former value.
        if (i == _levelIndex) {
            Level = level;
            level->SetActive(true);
        } else {
            level->SetActive(false);
        }
    }
}

void LevelManager::NextLevel() {
    if (_levelNumber < GameData::MaxLevelNumber) _levelNumber += 1; // saturates, never wraps
    if (LevelNumberRecord* record = Record()) record->StoreLevelNumber(_levelNumber);
    SaveRecord();
    engine::SceneManager::LoadScene("GameScene");
}

void LevelManager::RetryLevel() {
    SetLevelIndex(_levelNumber);
    LoadLevel();
    ResetTheScene();
}

void LevelManager::ResetTheScene() {
    // The state changes first, so OnResetScene listeners run after PLAYING has been requested.
    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    OnResetScene.Invoke();
}

void LevelManager::LoadLevelManually(int levelNumber) {
    // -1 restarts from the first scene at the number chosen in the settings panel, passed on
    // through the saved record.
    if (levelNumber == -1) {
        if (LevelNumberRecord* record = Record())
            record->StoreLevelNumber(GlobalVariables::StartingLevelFromSettingsPanel);
        SaveRecord();
        engine::SceneManager::LoadScene(0);
        return;
    }
    _levelNumber = levelNumber;
    const int count = static_cast<int>(levels.size());
    _levelIndex = count > 0 ? int((int64_t(levelNumber) - 1) % count) : -1;
    LoadLevel();
    ResetTheScene();
}

void LevelManager::OnComplete() {
    engine::PublisherSdk::Current().LevelCompleted(_levelNumber);
}

void LevelManager::OnResetGame() {
    // Changes the number and the record only; the level on show stays until the index is worked
    // out again.
    _levelNumber = 1;
    if (LevelNumberRecord* record = Record()) record->StoreLevelNumber(1);
}

void LevelManager::ChangeBuildType() {
    const bool show = BuildType != BuildTypes::RELEASE;
    for (auto* o : {FpsCounterGO.Get(), DebugConsoleGO.Get(), SettingsButtonGO.Get()})
        if (o) o->SetActive(show);
}
