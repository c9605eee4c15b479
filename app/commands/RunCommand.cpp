// `cashier run`: the game loop without a window, for a given number of frames.
#include "app/Command.h"
#include "cashier/content/GameContent.h"
#include "cashier/scenes/GameScenes.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <cstdlib>
#include <iostream>

#include <fmt/format.h>

namespace {

// Registers two ways to start the game from its startup scene: a headless loop that steps the
// engine by a fixed delta, and a window that drives the engine itself. Both claim the data
// directory before an engine exists, and seed the global random generator before the first scene
// loads. Option values are filled in by the command line and read when the chosen callback runs,
// which leaves its result in the shared exit code.
struct RunOptions {
    int frames = 600;
    float fps = 60;
};

int RunHeadless(const app::CommonOptions& common, const RunOptions& run) {
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    // The delta comes from the options, not from a clock, so game time doesn't depend on the
    // machine's speed: the defaults give 600 steps of 1/60 s, about 10 s of game time.
    const float delta = 1.0f / run.fps;
    for (int i = 0; i < run.frames && !engine.QuitRequested(); ++i)
        engine.Step(delta);
    engine.Quit();
    engine::Log::Info(fmt::format("ran {} frames ({:.2f} s of game time) in scene {}", run.frames,
                                  engine.Clock().time, engine.ActiveScene().Name()));
    return 0;
}

bool HasDisplay() {
    // Only the presence of a variable counts: one set to an empty string still passes.
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// `release`: what a player gets, whatever build type the content names.
int PlayInWindow(const app::CommonOptions& common, bool release) {
    if (!HasDisplay()) {
        std::cerr
            << "There is no display here to open a window on.\n"
               "Try the game headless instead:\n"
               "  build/cashier autoplay --levels 3        plays three levels and reports them\n"
               "  build/cashier screenshot --out shot.png  draws a frame into a PNG file\n";
        return 1;
    }
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    if (release) scenes::Content().buildType = LevelManager::BuildTypes::RELEASE;
    // Read after the override above, so --release also turns off the window's development build;
    // without the flag the content's own build type decides.
    const bool development = scenes::Content().buildType != LevelManager::BuildTypes::RELEASE;
    // Declared after the engine it refers to, so it is destroyed first.
    engine::WindowApp window(engine, {.developmentBuild = development});
    if (!window.IsOpen()) {
        std::cerr << "error: the window could not be opened: " << window.Error() << "\n";
        return 1;
    }
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    window.Run();
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    // Shared with the callback below, because the options are bound to these fields and must
    // outlive this lambda.
    auto run = std::make_shared<RunOptions>();
    app::CommandLine sub = root.Subcommand("run", "Run the game headless (no window) for N frames");
    sub.Option("--frames", run->frames, "Number of frames to run").Between(0, 100000000);
    // The lower bound keeps the division in RunHeadless away from zero; the delta stays between
    // 0.001 and 1 s.
    sub.Option("--fps", run->fps, "Frames per second of the fixed frame delta")
        .Between(1.0f, 1000.0f);
    sub.OnRun([&common, &exitCode, run] { exitCode = RunHeadless(common, *run); });

    app::CommandLine play =
        root.Subcommand("play", "Play the game in a window (the mouse is one finger)");
    auto release = std::make_shared<bool>(false);
    play.Flag("--release", *release,
              "Play the player's build: no WIN, FAIL or Settings buttons, no frame-rate "
              "counter or console (the content's build type otherwise)");
    play.OnRun([&common, &exitCode, release] { exitCode = PlayInWindow(common, *release); });
});

} // namespace
