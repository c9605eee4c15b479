#pragma once
// Chooses which prepared level object is shown for the level number, moves on
// to the next level, retries in place and switches the developer overlays.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "template/save_load/LevelNumberRecord.h"

#include <vector>

class LevelManager : public engine::Component {
public:
    enum class BuildTypes { DEVELOPMENT = 0, RELEASE = 1 };
    enum class LevelLoadingTypes { SCENE_RESETING = 0, SCENE_LOADING = 1 };

    static engine::Handle<LevelManager> Instance;

    engine::Handle<engine::Transform> levelsTransform;
    std::vector<engine::Handle<engine::Object>> levels;
    engine::Handle<engine::Object> Level;
    int _levelIndex = 0;
    int _levelNumber = 1;
    int RepeatStartingLevel = 0;
    int StartingLevel = 1;
    engine::Event<> OnResetScene;
    engine::Handle<engine::Transform> LevelEditor;
    BuildTypes BuildType = BuildTypes::DEVELOPMENT;
    engine::Handle<engine::Object> FpsCounterGO;
    engine::Handle<engine::Object> DebugConsoleGO;
    engine::Handle<engine::Object> SettingsButtonGO;
    // Where the level number is kept between scene loads: unset, the
    // template's save record; a game with its own record links it here.
    LevelRecordLink LevelRecord;

    void NextLevel();
    void RetryLevel();
    void ResetTheScene();
    void LoadLevelManually(int levelNumber);
    void OnComplete();
    void OnResetGame();
    void ChangeBuildType();

    void SetLevelIndex(int levelNumber);
    void LoadLevel();

protected:
    void OnCreate() override { Instance = this; }
    void Start() override;

private:
    void ReportLevelList() const;
    LevelNumberRecord* Record() const;
    void SaveRecord() const;
};
