#pragma once
// The stand-alone save-system check: a label and the TestLogic that fills it.
namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace Quorlan::SaveLoadManager {

inline constexpr const char* kSaveHarnessSceneName = "SaveHarness";

void BuildSaveHarnessScene(engine::Scene& scene);
// Registers the harness scene under kSaveHarnessSceneName with the given build index.
void RegisterSaveHarnessScene(engine::Engine& engine, int buildIndex);

} // namespace Quorlan::SaveLoadManager
