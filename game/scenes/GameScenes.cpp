/*
 * Registers the start-up scene and the game scene with the engine and builds the game scene from
 * code. The start-up scene only requests the game scene. BuildGameScene passes one GameSceneParts
 * through a fixed series of builders, each storing the objects that later ones need, so their
 * order matters.
 */
#include "game/scenes/GameScenes.h"

#include "engine/core/Engine.h"
#include "game/game_states/GameStateController.h"
#include "game/game_states/GameStateManager.h"
#include "game/game_states/InputManager.h"
#include "game/game_states/LevelComplete.h"
#include "game/game_states/LevelFail.h"
#include "game/game_states/LogManager.h"
#include "game/game_states/MainMenu.h"
#include "game/game_states/PlayerController.h"
#include "game/game_states/Playing.h"
#include "game/levels/LevelManager.h"
#include "game/save_load/SaveLoadController.h"
#include "game/scenes/GameContent.h"
#include "game/scenes/GameSceneParts.h"

using namespace Quorlan::GameStatesFactory;

namespace scenes {
namespace {

// The state data asset outlives scenes, as project data does.
std::shared_ptr<GameStateDataScriptable> StateData() {
    // One asset is shared by each game scene built in this process, so state written to it carries
    // over when the scene is loaded again.
    static auto asset = std::make_shared<GameStateDataScriptable>();
    return asset;
}

void BuildStartupScene(engine::Scene&) {
    // Opens the game scene straight away until the platform SDKs come along.
    engine::Engine::Current().LoadScene(kGameSceneIndex);
}

void BuildSaveController(GameSceneParts& parts) {
    parts.saveLoad =
        parts.scene->CreateObject("SaveLoadController")->AddComponent<SaveLoadController>();
}

// Fills in the canvas root and the four screen canvases in parts, then adds the state objects
// after them; the creation order is part of the contract.
void BuildStateMachine(GameSceneParts& parts) {
    engine::Scene& scene = *parts.scene;
    // Screens first: they start, and so subscribe, before the state manager's first request.
    parts.canvasRoot = scene.CreateObject("Canvas");
    auto screen = [&](const char* name) {
        return scene.CreateObject(name, &parts.canvasRoot->transform());
    };
    parts.mainMenuCanvas = screen("MainMenuCanvas");
    parts.mainMenuCanvas->AddComponent<MainMenu>();
    parts.gamePlayCanvas = screen("GamePlayCanvas");
    parts.gamePlayCanvas->AddComponent<Playing>();
    parts.stageCompleteCanvas = screen("StageCompleteCanvas");
    parts.stageCompleteCanvas->AddComponent<LevelComplete>();
    parts.stageFailCanvas = screen("StageFailCanvas");
    parts.stageFailCanvas->AddComponent<LevelFail>();

    auto* states = scene.CreateObject("GameStates");
    states->AddComponent<GameStateController>()->GameStateData = StateData();
    states->AddComponent<GameStateManager>();
    scene.CreateObject("InputManager")->AddComponent<InputManager>();
    scene.CreateObject("LogManager")->AddComponent<LogManager>();
}

// Needs parts.content to be set. It leaves the manager's level list for the later steps to fill,
// and stores levelsRoot and levelManager, which the placeholder step uses without a check.
void BuildLevelManager(GameSceneParts& parts) {
    const GameContent& content = *parts.content;
    parts.levelsRoot = parts.scene->CreateObject("Levels");
    auto* manager = parts.scene->CreateObject("LevelManager")->AddComponent<LevelManager>();
    manager->levelsTransform = &parts.levelsRoot->transform();
    manager->RepeatStartingLevel = content.repeatStartingLevel;
    manager->_levelNumber = content.startLevelNumber;
    manager->BuildType = content.buildType;
    parts.levelManager = manager;
}

// Until the gameplay builder provides real levels, each level is an empty object.
void BuildPlaceholderLevels(GameSceneParts& parts) {
    // Objects are added in content order, so an index into the manager's list matches the same
    // index in the content's Levels.
    for (const LevelContent& level : parts.content->levels) {
        auto* object = parts.scene->CreateObject(level.name, &parts.levelsRoot->transform());
        object->SetActive(false);
        parts.levelManager->levels.push_back(object);
    }
}

void BuildGameScene(engine::Scene& scene) {
    GameSceneParts parts;
    parts.scene = &scene;
    // The content lives in a static, so the pointer stays good after this build. The first call
    // loads it and throws on bad content, before any object has been created here.
    parts.content = &Content();
    // Must come before BuildCameras, which installs its tuning callback on parts.saveLoad and
    // skips that when the pointer is null.
    BuildSaveController(parts);
    BuildStateMachine(parts);
    BuildLevelManager(parts);
    BuildCameras(parts);
    BuildGameplay(parts);
    // Checked only after BuildGameplay has had its chance to add levels; placeholders are never
    // mixed with levels already in the list.
    if (parts.levelManager->levels.empty()) BuildPlaceholderLevels(parts);
    BuildTuningScreen(parts);
    scene.CreateObject("Player")->AddComponent<PlayerController>();
}

} // namespace

// Only registers the builders. The content is not read until the engine builds the game scene.
void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene({"Startup", kStartupSceneIndex, BuildStartupScene});
    engine.RegisterScene({kGameSceneName, kGameSceneIndex, BuildGameScene});
}

} // namespace scenes
