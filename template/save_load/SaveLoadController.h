#pragma once
// Loads the save record whenever the game scene starts (creating and saving
// a first one when there is none or it cannot be read), publishes it as
// GlobalVariables::GameData, and saves it on pause, on quit and on request.
// One per scene: a second controller removes itself before it is enabled.
#include "engine/core/Component.h"
#include "template/save_load/CameraTuning.h"
#include "template/save_load/DataManagerFacadeAdapter.h"
#include "template/save_load/GameData.h"
#include "template/save_load/GameResetItem.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

class SaveLoadController : public engine::Component {
public:
    static inline engine::Handle<SaveLoadController> Instance;

    DataManagerFacadeAdapter Facade;
    std::shared_ptr<GameData> _gameData;
    // The camera values a first record takes from the scene: the free camera's
    // controller and follow component and the target camera's running state.
    // The scene assembly fills this in; unset, all nine values are zero.
    std::function<CameraTuning()> SceneCameraTuning;
    // What the game reset takes back to its start, in this order: the game
    // registers its items here (the cashier, its three upgrade buttons).
    std::vector<engine::Handle<GameResetItem>> items;
    // How the game reset takes the level number back to 1. The level manager
    // sets it, since the levels build on the save system and not the reverse.
    static inline void (*ResetLevel)() = nullptr;

    // A file that cannot be read, or whose record lacks a sub-record, is
    // damaged: it is set aside and a fresh record takes its place. A file a
    // newer version of the game wrote (a newer format version, or members this
    // one does not know) is no damage: it stays as it is, never set aside nor
    // written over, the log says so, and the run goes on with a fresh record
    // in memory that is never saved (NewerFileKept).
    std::shared_ptr<GameData> LoadGameData();
    // A failed save never ends the game: it is logged once per kind of failure
    // (WriteFailures), the record stays in memory, and the next save tries again.
    void SaveGameData();
    // A new record; its camera values come from the scene, or for a reset
    // from the Default values of the current record.
    std::shared_ptr<GameData> CreateInitialGameData(bool isReset);
    // Upgrades to level 0 and the level number to 1, points and tuning kept;
    // saves and reloads the game scene.
    void ResetGame();
    // A factory-fresh record (camera values from the Default ones) and an
    // empty preference store; the caller reloads the scene.
    void ResetAllProgress();
    // This run found a newer game's file where it saves: nothing is saved there.
    static bool NewerFileKept();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static constexpr const char* kFileName = "GameData";
    static inline std::filesystem::path newerFile_;
    // The live record while it holds changes its file lacks; the next
    // scene's controller then keeps it instead of reading the file.
    static inline std::weak_ptr<GameData> unsavedRecord_;
    bool WriteRecord(const std::shared_ptr<GameData>& record);
    // A new record, written at once, when no file could be read.
    void StartFreshRecord();
    // The level number and the points balance within what play can reach.
    static void KeepValuesInRange(GameData& record);
    // A target-camera look offset stored before the rig carried the camera.
    void ReadLookOffsetInTheRigsFrame(GameData& record) const;
    CameraTuning TuningFromScene() const;
    static CameraTuning TuningFromDefaults(const SettingsData& settings);
};
