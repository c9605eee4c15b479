#pragma once
// Registers the game's scenes with the engine: the start-up scene (build
// index 0) and "GameScene" (build index 1).
namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace scenes {

struct GameContent;
struct GameplayContent;

inline constexpr int kStartupSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "GameScene";

void RegisterGameScenes(engine::Engine& engine);

// The game scene as the balance simulator plays it, built by the game's own
// assembly: the save controller, the state machine, the level manager and the
// gameplay, without models, interface, cameras or physics. The contents must
// outlive every load of the scene.
void BuildSimulationScene(engine::Scene& scene, const GameContent& game,
                          const GameplayContent& gameplay);

} // namespace scenes
