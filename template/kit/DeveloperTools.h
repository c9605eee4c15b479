#pragma once
// The developer's tools of a game scene: in development builds the keys of
// the state machine (A, B, C, D, Space) and of the level manager (R, N, F, W);
// in every build the frame-rate counter, the debug console and the game's
// settings button, which the level manager shows in development builds only.
// Goes after the level manager and the game's own screens.
namespace engine {
class Object;
class Scene;
} // namespace engine
class LevelManager;

namespace kit {

void BuildDeveloperTools(engine::Scene& scene, LevelManager& levels,
                         engine::Object* settingsButton = nullptr);

} // namespace kit
