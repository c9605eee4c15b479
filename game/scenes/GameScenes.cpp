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
#include "game/scenes/GameContent.h"

using namespace Quorlan::GameStatesFactory;

namespace scenes {
namespace {

// The state data asset outlives scenes, as project data does.
std::shared_ptr<GameStateDataScriptable> StateData() {
    static auto asset = std::make_shared<GameStateDataScriptable>();
    return asset;
}

void BuildStartupScene(engine::Scene&) {
    // Opens the game scene straight away until the platform SDKs come along.
    engine::Engine::Current().LoadScene(kGameSceneIndex);
}

// One prepared object per level, all inactive until the level manager picks one.
void BuildLevels(engine::Scene& scene, const GameContent& content) {
    auto* holder = scene.CreateObject("Levels");
    auto* manager = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    manager->levelsTransform = &holder->transform();
    for (const LevelContent& level : content.levels) {
        auto* object = scene.CreateObject(level.name, &holder->transform());
        object->SetActive(false);
        manager->levels.push_back(object);
    }
    manager->RepeatStartingLevel = content.repeatStartingLevel;
    manager->_levelNumber = content.startLevelNumber;
    manager->BuildType = content.buildType;
}

void BuildGameScene(engine::Scene& scene) {
    // Screens first: they start, and so subscribe, before the state manager's first request.
    scene.CreateObject("MainMenuCanvas")->AddComponent<MainMenu>();
    scene.CreateObject("GamePlayCanvas")->AddComponent<Playing>();
    scene.CreateObject("StageCompleteCanvas")->AddComponent<LevelComplete>();
    scene.CreateObject("StageFailCanvas")->AddComponent<LevelFail>();

    auto* states = scene.CreateObject("GameStates");
    states->AddComponent<GameStateController>()->GameStateData = StateData();
    states->AddComponent<GameStateManager>();
    BuildLevels(scene, Content());
    scene.CreateObject("InputManager")->AddComponent<InputManager>();
    scene.CreateObject("LogManager")->AddComponent<LogManager>();
    scene.CreateObject("Player")->AddComponent<PlayerController>();
}

} // namespace

void RegisterGameScenes(engine::Engine& engine) {
    engine.RegisterScene({"Startup", kStartupSceneIndex, BuildStartupScene});
    engine.RegisterScene({kGameSceneName, kGameSceneIndex, BuildGameScene});
}

} // namespace scenes
