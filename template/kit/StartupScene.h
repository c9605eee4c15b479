#pragma once
// The two scenes every game on the template has, and the start-up one built
// whole: the services (remote configuration, analytics, the permission
// request, the SDKs, which open the game scene) and a splash of the game's
// name over a loading bar.
//
//   kit::RegisterScenes(engine, {.title = "Tile Tap"}, [](engine::Scene& s) { ... });
#include "engine/math/Color.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace kit {

inline constexpr int kStartupSceneIndex = 0;
// The level manager loads the game scene again, by this name, for the next level.
inline constexpr int kGameSceneIndex = 1;
inline constexpr const char* kGameSceneName = "GameScene";

// The splash's look: the game's name in `ink` over `background`, and under it
// a loading bar of `bar` over a pale track of the ink.
struct SplashLook {
    std::string title = "Game";
    engine::Color background{0.96f, 0.88f, 0.74f, 1};
    engine::Color ink{0.36f, 0.2f, 0.1f, 1};
    engine::Color bar{0.3f, 0.72f, 0.38f, 1};
    int titleSize = 150;
};

void BuildStartupScene(engine::Scene& scene, const SplashLook& look);

// The start-up scene (index 0) with this splash, and the game scene (index 1,
// "GameScene") built by `buildGameScene` at each of its loads.
void RegisterScenes(engine::Engine& engine, SplashLook look,
                    std::function<void(engine::Scene&)> buildGameScene);

} // namespace kit
