// `tiletap`: the tap game in a window, the mouse being one finger, or
// headless for a number of frames. Options: --release (no developer tools),
// --headless FRAMES, --data-dir DIR (where TileTap.qrln is kept),
// --screenshot F.png (draws the first level offscreen, play started, into F.png).
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/platform/DataDirectory.h"
#include "examples/tiletap/TapScenes.h"

#include <cstdlib>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    tiletap::TapOptions options;
    int headlessFrames = -1;
    std::string screenshot;
    engine::DataDirectory::SetApplication("Quorlan", "TileTap");
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--release") {
            options.development = false;
        } else if (arg == "--headless" && i + 1 < argc) {
            headlessFrames = std::atoi(argv[++i]);
        } else if (arg == "--screenshot" && i + 1 < argc) {
            screenshot = argv[++i];
        } else if (arg == "--data-dir" && i + 1 < argc) {
            engine::DataDirectory::SetOverride(argv[++i]);
        } else {
            std::cerr << "usage: tiletap [--release] [--headless FRAMES] [--screenshot F.png] "
                         "[--data-dir DIR]\n";
            return 2;
        }
    }
    tiletap::UseTapAssets();
    engine::Engine engine;
    if (headlessFrames >= 0) {
        tiletap::RegisterTapScenes(engine, options);
        engine.LoadSceneNow(0);
        engine.StepFrames(headlessFrames, 1.0f / 60.0f);
        engine.Quit();
        std::cout << "ran " << headlessFrames << " frames, in scene " << engine.ActiveScene().Name()
                  << '\n';
        return 0;
    }
    engine::WindowApp window(engine, {.offscreen = !screenshot.empty(),
                                      .title = "Tile Tap",
                                      .developmentBuild = options.development});
    if (!window.IsOpen()) {
        std::cerr << "error: the window could not be opened: " << window.Error() << '\n';
        return 1;
    }
    tiletap::RegisterTapScenes(engine, options);
    engine.LoadSceneNow(0);
    if (screenshot.empty()) return window.Run();
    // Past the start-up scene, then one tap in the middle to start play.
    for (int i = 0; i < 180; ++i)
        window.Frame(1.0f / 60.0f);
    const engine::Vector2 middle{window.Width() / 2.0f, window.Height() / 2.0f};
    engine.GetInput().FeedPrimaryDown(middle);
    window.Frame(1.0f / 60.0f);
    engine.GetInput().FeedPrimaryUp(middle);
    for (int i = 0; i < 30; ++i)
        window.Frame(1.0f / 60.0f);
    return window.Screenshot(screenshot) ? 0 : 1;
}
