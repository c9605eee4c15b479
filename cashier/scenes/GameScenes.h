#pragma once
// Registers the game's scenes with the engine: the start-up scene (build
// index 0) and "GameScene" (build index 1).
#include "template/kit/StartupScene.h"

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace scenes {

struct GameContent;
struct GameplayContent;

inline constexpr int kStartupSceneIndex = kit::kStartupSceneIndex;
inline constexpr int kGameSceneIndex = kit::kGameSceneIndex;
inline constexpr const char* kGameSceneName = kit::kGameSceneName;

void RegisterGameScenes(engine::Engine& engine);

// The game scene as the balance simulator plays it, built by the game's own
// assembly: the save controller, the state machine, the level manager and the
// gameplay, without models, interface, cameras or physics. The contents must
// outlive every load of the scene.
void BuildSimulationScene(engine::Scene& scene, const GameContent& game,
                          const GameplayContent& gameplay);

} // namespace scenes
