// `cashier screenshot --out F.png [--at WHEN] [--autoplay [--product N]] [--tuning PANEL]
// [--size WxH] [--release]`: one frame of the game drawn offscreen (no display needed) and written
// as a PNG. WHEN is seconds of game time, or a moment of the first level: `menu` (the
// products shown on the main menu), `paying` (5 s after a product is chosen) or
// `complete` (1 s after the complete screen shows), or `fail` (the fail screen 1 s
// after it is asked for, as the developer's key does: play never fails; from the
// menu, or with --autoplay while paying). The autoplay buys the cheapest product,
// or the row's N-th from the left, so that each product can be seen on its mat.
// --release draws the player's build: no WIN and FAIL buttons, no settings gear.
#include "app/Command.h"
#include "app/autoplay/Autoplay.h"
#include "cashier/content/GameContent.h"
#include "cashier/scenes/GameScenes.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/scenes/TuningScreen.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "template/game_states/GameStateManager.h"
#include "template/levels/LevelManager.h"

#include <charconv>
#include <cstdio>
#include <fmt/format.h>
#include <optional>

namespace {

using Quorlan::GameStatesFactory::GameStates;

struct ScreenshotOptions {
    std::string out;
    std::string size = "540x960";
    std::string at = "menu";
    bool autoplay = false;
    int product = 0;
    std::string tuning;
    bool release = false;
};

// A side of the picture: the frame, its multisampled copy and the read-back
// all grow with its square (4096 × 4096 is a few hundred megabytes).
constexpr int kMaxSide = 4096;
// The game clock of a picture taken without the autoplay stops here, and so does the --at.
constexpr double kMaxSeconds = 600;

bool ParseSize(const std::string& text, int& width, int& height) {
    const char* end = text.data() + text.size();
    const auto [x, widthError] = std::from_chars(text.data(), end, width);
    if (widthError != std::errc() || x == end || (*x != 'x' && *x != 'X')) return false;
    const auto [stop, heightError] = std::from_chars(x + 1, end, height);
    return heightError == std::errc() && stop == end && width >= 1 && height >= 1 &&
           width <= kMaxSide && height <= kMaxSide;
}

// Seconds of game time: a finite number from 0 to kMaxSeconds (NaN would never come).
std::optional<double> ParseSeconds(const std::string& text) {
    double v = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
    if (ec != std::errc() || end != text.data() + text.size() || !(v >= 0 && v <= kMaxSeconds))
        return std::nullopt;
    return v;
}

// When the picture is taken, as a condition on the autoplay's moments and the clock.
std::optional<std::function<bool(const app::AutoplayMoments&)>>
MomentOf(const std::string& at, bool autoplay, engine::Engine& engine) {
    if (at == "fail") return MomentOf(autoplay ? "paying" : "menu", autoplay, engine);
    auto now = [&engine] { return engine.Clock().time; };
    if (at == "menu") return [](const app::AutoplayMoments& m) { return m.menuShown.has_value(); };
    if (at == "paying")
        return [now](const app::AutoplayMoments& m) {
            return m.productChosen && now() >= *m.productChosen + 5;
        };
    if (at == "complete")
        return [now](const app::AutoplayMoments& m) {
            return m.completeShown && now() >= *m.completeShown + 1;
        };
    if (auto seconds = ParseSeconds(at)) {
        double t = *seconds;
        return [now, t](const app::AutoplayMoments&) { return now() >= t; };
    }
    return std::nullopt;
}

int TakeScreenshot(const app::CommonOptions& common, const ScreenshotOptions& options) {
    int width = 0, height = 0;
    if (!ParseSize(options.size, width, height)) {
        engine::Log::Error(fmt::format("screenshot: --size wants WIDTHxHEIGHT, each from 1 to {}, "
                                       "e.g. 540x960, not '{}'",
                                       kMaxSide, engine::Log::Excerpt(options.size, 24)));
        return 2;
    }
    try { // refused before the minutes of play up to the picture, not after
        engine::CheckReplaceable(options.out);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("screenshot: ") + e.what());
        return 1;
    }
    const bool moment = options.at == "paying" || options.at == "complete";
    if (moment && !options.autoplay) {
        engine::Log::Error("screenshot: --at " + options.at +
                           " needs --autoplay, which plays up to it");
        return 2;
    }
    if (options.release && !options.tuning.empty()) {
        engine::Log::Error("screenshot: --tuning opens a developer's panel, which the player's "
                           "build (--release) does not have");
        return 2;
    }
    if (!app::ClaimDataDirectory()) return 1;
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    if (options.release) scenes::Content().buildType = LevelManager::BuildTypes::RELEASE;
    auto when = MomentOf(options.at, options.autoplay, engine);
    if (!when) {
        engine::Log::Error(
            fmt::format("screenshot: --at wants seconds from 0 to {}, or menu, paying, "
                        "complete or fail, not '{}'",
                        kMaxSeconds, engine::Log::Excerpt(options.at, 24)));
        return 2;
    }
    engine::WindowApp app(engine, {.width = width, .height = height, .offscreen = true});
    if (!app.IsOpen()) return 1;

    // Frames go through the window's frame driver; only the last one is drawn,
    // once it is known to be the moment asked for.
    auto frame = [&app](float delta) { app.Frame(delta, /*draw=*/false); };
    // Without --autoplay nobody touches the screen: the game runs on its own.
    app::AutoplayOptions play;
    play.stopWhen = *when;
    play.frame = frame;
    play.levels = options.autoplay ? 1000000 : 0;
    play.product = options.product;
    app::Autoplay autoplay(play);
    if (options.autoplay) {
        if (autoplay.Run(engine, [](const app::LevelReport&) {}) == app::Autoplay::Outcome::Stuck)
            return 1;
    } else {
        scenes::RegisterGameScenes(engine);
        engine.LoadSceneNow(scenes::kStartupSceneIndex);
        app::AutoplayMoments moments;
        while (!(*when)(moments) && engine.Clock().time < kMaxSeconds) {
            frame(1.0f / 60);
            // The menu as a player sees it: the scene started, its products all shown.
            if ((options.at == "menu" || options.at == "fail") &&
                engine.ActiveScene().Name() == scenes::kGameSceneName && engine.SceneStarted() &&
                scenes::ProductRowSelectable())
                moments.menuShown = engine.Clock().time;
        }
    }
    if (options.at == "fail") {
        GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
        for (int i = 0; i < 60; ++i)
            frame(1.0f / 60);
    }
    if (!options.tuning.empty()) {
        if (!scenes::OpenTuningPanel(options.tuning)) {
            engine::Log::Error("screenshot: no tuning panel named '" +
                               engine::Log::Excerpt(options.tuning, 24) + "'");
            return 2;
        }
        frame(1.0f / 60); // panels fill their sliders before their first frame
    }
    // A scene loaded in the last frame has not started: the screen still shows the
    // picture before it. The shot is the first picture of the new scene, a frame on.
    for (int i = 0; i < 10 && !engine.SceneStarted(); ++i)
        engine.Step(1.0f / 60);
    app.RenderFrame();
    if (!app.Screenshot(options.out)) return 1;
    engine::Log::Info(fmt::format("wrote {} ({}x{}, at {:.2f} s of game time)", options.out, width,
                                  height, engine.Clock().time));
    return 0;
}

CASHIER_COMMAND([](app::CommandLine& root, app::CommonOptions& common, int& exitCode) {
    auto options = std::make_shared<ScreenshotOptions>();
    app::CommandLine sub =
        root.Subcommand("screenshot", "Draw one frame of the game offscreen into a PNG file");
    sub.Option("--out", options->out, "PNG file to write").Required();
    sub.Option("--size", options->size, "Image size as WIDTHxHEIGHT (default 540x960)");
    sub.Option("--at", options->at,
               "When: seconds of game time, or menu, paying, complete or fail (default menu)");
    const app::OptionSetting autoplay = sub.Flag(
        "--autoplay", options->autoplay, "Play with the autoplay's input up to that moment");
    sub.Option("--product", options->product,
               "With --autoplay: buy the row's N-th product from the left, 1 to 3 (default: the "
               "cheapest)")
        .Between(1, 3)
        .Needs(autoplay);
    sub.Flag("--release", options->release,
             "Draw the player's build: no WIN, FAIL or Settings buttons (the content's build "
             "type otherwise)");
    sub.Option("--tuning", options->tuning,
               "Open a tuning panel first: settings, camera, speed, amount, points or price");
    sub.OnRun([&common, &exitCode, options] { exitCode = TakeScreenshot(common, *options); });
});

} // namespace
