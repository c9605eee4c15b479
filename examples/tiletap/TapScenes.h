#pragma once
// The tap game's two scenes, built in code: the start-up scene (index 0)
// and the game scene (index 1, "GameScene", which the level manager reloads
// for the next level).
namespace engine {
class Engine;
}

namespace tiletap {

struct TapOptions {
    bool development = true; // developer keys, frame-rate counter, tuning screen
    int levelCount = 3;      // LevelScriptable/Level-1 ... Level-N
};

void RegisterTapScenes(engine::Engine& engine, TapOptions options = {});
// Reads records from the game's own assets folder, beside its sources.
void UseTapAssets();

} // namespace tiletap
