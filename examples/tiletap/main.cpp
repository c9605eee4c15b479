// `tiletap`: the tap game in a window, the mouse being one finger, headless
// for a number of frames, or its first level drawn offscreen with play
// started (--screenshot F.png). See kit::RunGame for the options.
#include "examples/tiletap/TapScenes.h"
#include "template/kit/GameMain.h"

namespace {

void RegisterScenes(engine::Engine& engine, bool development) {
    tiletap::RegisterTapScenes(engine, {.development = development});
}

// Past the start-up scene, then one tap in the middle to start play.
void StartPlay(kit::ScreenshotDriver& run) {
    run.Frames(180);
    run.Tap(run.Middle());
    run.Frames(29);
}

} // namespace

int main(int argc, char** argv) {
    return kit::RunGame(argc, argv,
                        {.name = "Tile Tap",
                         .organisation = "Quorlan",
                         .application = "TileTap",
                         .registerScenes = RegisterScenes,
                         .prepare = tiletap::UseTapAssets,
                         .screenshotMoment = StartPlay});
}
