#pragma once
// Registers the game's scenes with the engine: the start-up scene (build
// index 0) and "GameScene" (build index 1).
namespace engine {
class Engine;
}

namespace scenes {

inline constexpr int kStartupSceneIndex = 0;
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "GameScene";

void RegisterGameScenes(engine::Engine& engine);

} // namespace scenes
