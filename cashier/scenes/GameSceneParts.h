#pragma once
// What the builders of the game scene hand each other while they assemble it.
// Each part of the scene has its own builder file; GameScenes.cpp calls them
// in scene order:
//   1. the save controller (first, so the record is loaded before anyone reads it)
//   2. the four screen canvases and the screen-flow interface
//   3. the level manager, the main light and the device-quality components
//   4. the cameras                       (CameraAssembly.cpp)
//   5. the player log component, the last listener; then the state machine,
//      whose first MAIN_MENU every listener above hears
//   6. the levels and their gameplay      (GameplayAssembly.cpp)
//   7. the developer tuning screen        (TuningAssembly.cpp)
//   8. the developer's tools (the keys in development builds)
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace engine {
class Button;
class Camera;
class Light;
} // namespace engine

class SaveLoadController;
class LevelManager;
class UIManager;

namespace scenes {

struct GameContent;
struct GameplayContent;

struct GameSceneParts {
    engine::Scene* scene = nullptr;
    const GameContent* content = nullptr;
    // The gameplay content; the shipped one (Gameplay()) when not given.
    const GameplayContent* gameplay = nullptr;
    // A scene for the balance simulator: the gameplay's components wired as a
    // player's, without models, interface or physics.
    bool simulation = false;

    SaveLoadController* saveLoad = nullptr;
    LevelManager* levelManager = nullptr;
    UIManager* uiManager = nullptr;

    // The screen-space interface: one root canvas and the four state canvases below it.
    engine::Object* canvasRoot = nullptr;
    engine::Object* mainMenuCanvas = nullptr;
    engine::Object* gamePlayCanvas = nullptr;
    engine::Object* stageCompleteCanvas = nullptr;
    engine::Object* stageFailCanvas = nullptr;
    // The developer settings button on the game-play canvas (development builds only).
    engine::Object* settingsButton = nullptr;
    // The developer's win and fail buttons (development builds only).
    engine::Object* developerShortcuts = nullptr;
    // The next-level button of the stage-complete screen.
    engine::Button* nextButton = nullptr;

    // The main directional light, whose shadows the device tier sets.
    engine::Light* mainLight = nullptr;

    // Filled by the camera builder: the target rig and the camera the player
    // sees (the one of the set-up in use).
    engine::Object* targetRig = nullptr;
    engine::Camera* visibleCamera = nullptr;

    // Filled by the level builders: the parent of the level objects and the levels.
    engine::Object* levelsRoot = nullptr;
};

// Builders of the parts that have their own files.
void BuildCameras(GameSceneParts& parts);
void BuildGameplay(GameSceneParts& parts);
void BuildTuningScreen(GameSceneParts& parts);

} // namespace scenes
