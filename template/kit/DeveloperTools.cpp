/*
 * Creates the developer key components and the two overlays, then hands the overlays and the
 * settings button to the level manager. The manager's BuildType must be set before the call,
 * because it decides here whether the key object is created.
 */
#include "template/kit/DeveloperTools.h"

#include "engine/core/Scene.h"
#include "engine/render/DeveloperOverlay.h"
#include "template/devtools/GameLogic.h"
#include "template/devtools/TestLogic.h"
#include "template/levels/LevelManager.h"

namespace kit {
namespace {

engine::Object* Overlay(engine::Scene& scene, const char* name,
                        engine::DeveloperOverlay::Kind kind) {
    engine::Object* object = scene.CreateObject(name);
    object->AddComponent<engine::DeveloperOverlay>(kind);
    return object;
}

} // namespace

void BuildDeveloperTools(engine::Scene& scene, LevelManager& levels,
                         engine::Object* settingsButton) {
    if (levels.BuildType == LevelManager::BuildTypes::DEVELOPMENT) {
        engine::Object* keys = scene.CreateObject("DeveloperKeys");
        keys->AddComponent<GameLogic>();
        keys->AddComponent<TestLogic>();
    }
    using Kind = engine::DeveloperOverlay::Kind;
    levels.FpsCounterGO = Overlay(scene, "FpsCounter", Kind::FrameRateCounter);
    levels.DebugConsoleGO = Overlay(scene, "DebugConsole", Kind::DebugConsole);
    // Without a button the manager's field keeps what it already held.
    if (settingsButton) levels.SettingsButtonGO = settingsButton;
    // Runs last, so that the object fields above are filled when the manager applies its build
    // type.
    levels.ChangeBuildType();
}

} // namespace kit
