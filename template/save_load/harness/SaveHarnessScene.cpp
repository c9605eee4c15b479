/*
 * Assembles the harness scene from a text label and a TestLogic; registering only hands over the
 * builder function and creates no object itself.
 */
#include "template/save_load/harness/SaveHarnessScene.h"

#include "engine/core/Engine.h"
#include "template/save_load/harness/TestLogic.h"

namespace Quorlan::SaveLoadManager {

void BuildSaveHarnessScene(engine::Scene& scene) {
    auto* label = scene.CreateObject("TestText")->AddComponent<engine::Text>();
    auto* logic = scene.CreateObject("TestLogic")->AddComponent<TestLogic>();
    // Without this link saving and loading still work, but Update has nowhere to show the result.
    logic->TestText = label;
}

void RegisterSaveHarnessScene(engine::Engine& engine, int buildIndex) {
    engine.RegisterScene({kSaveHarnessSceneName, buildIndex, BuildSaveHarnessScene});
}

} // namespace Quorlan::SaveLoadManager
