// `cashier screenshot --out F.png [--size WxH] [--frames N]`: the game's start
// scene drawn offscreen (no display needed) and written as a PNG.
#include "app/Command.h"
#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/scenes/GameScenes.h"

#include <cstdio>
#include <fmt/format.h>

namespace {

struct ScreenshotOptions {
    std::string out;
    std::string size = "540x960";
    int frames = 1;
};

bool ParseSize(const std::string& text, int& width, int& height) {
    char x = 0, rest = 0;
    return std::sscanf(text.c_str(), "%d%c%d%c", &width, &x, &height, &rest) == 3 &&
           (x == 'x' || x == 'X') && width > 0 && height > 0 && width <= 8192 && height <= 8192;
}

int TakeScreenshot(const app::CommonOptions& common, const ScreenshotOptions& options) {
    int width = 0, height = 0;
    if (!ParseSize(options.size, width, height)) {
        engine::Log::Error("screenshot: --size wants WIDTHxHEIGHT, e.g. 540x960, not \"" +
                           options.size + "\"");
        return 2;
    }
    engine::Engine engine;
    engine::Random::Global().Seed(common.seed);
    engine::WindowApp app(engine, {.width = width, .height = height, .offscreen = true});
    if (!app.IsOpen()) return 1;
    scenes::RegisterGameScenes(engine);
    engine.LoadSceneNow(scenes::kStartupSceneIndex);
    for (int i = 0; i < options.frames && !engine.QuitRequested(); ++i)
        app.Frame(1.0f / 60);
    if (!app.Screenshot(options.out)) return 1;
    engine::Log::Info(fmt::format("wrote {} ({}x{}, after {} frames)", options.out, width, height,
                                  options.frames));
    return 0;
}

CASHIER_COMMAND([](CLI::App& root, app::CommonOptions& common, int& exitCode) {
    auto options = std::make_shared<ScreenshotOptions>();
    auto* sub = root.add_subcommand("screenshot", "Draw the start scene offscreen into a PNG file");
    sub->add_option("--out", options->out, "PNG file to write")->required();
    sub->add_option("--size", options->size, "Image size as WIDTHxHEIGHT (default 540x960)");
    sub->add_option("--frames", options->frames, "Frames to run before the picture is taken")
        ->check(CLI::PositiveNumber);
    sub->callback([&common, &exitCode, options] { exitCode = TakeScreenshot(common, *options); });
});

} // namespace
