/*
 * Takes a game from its command line to an exit code. RunGame names the data directory, parses the
 * options, claims the directory and checks the picture's path, and only then creates the engine.
 * From there it follows one of three routes: headless stepping, the window's own loop, or an
 * offscreen window driven through WindowDriver and saved as a picture. The order matters:
 * --data-dir takes effect during parsing, ahead of the claim, and scenes are registered before
 * scene 0 is loaded.
 */
#include "template/kit/GameMain.h"

#include "engine/backend/window/WindowApp.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/DataDirectory.h"

#include <charconv>
#include <iostream>
#include <optional>

namespace kit {
namespace {

constexpr float kFrameDelta = 1.0f / 60.0f;
// At 60 frames a second this limit is about 19 days of game time.
constexpr int kMaxHeadlessFrames = 100000000;

struct RunOptions {
    bool development = true;
    // Negative means no headless run was asked for, which leaves 0 as a valid request: load the
    // scene and step no frames.
    int headlessFrames = -1;
    std::string screenshot;
};

// Accepts the text only when from_chars consumes all of it: "120" gives 120, while "12x" stops
// early, an empty text does not parse and "-5" is below zero, so these give nothing. A number too
// large for int comes back as an error code and is refused too.
std::optional<int> FrameCount(std::string_view text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > kMaxHeadlessFrames)
        return std::nullopt;
    return value;
}

// Nothing when the command line is not understood (the usage is printed).
std::optional<RunOptions> ParseOptions(int argc, char** argv, const GameProgram& program) {
    RunOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // An option that needs a value but stands last on the line fails its test below and ends
        // in the usage message.
        const bool hasValue = i + 1 < argc;
        if (arg == "--release") {
            options.development = false;
        } else if (arg == "--headless" && hasValue) {
            const auto frames = FrameCount(argv[++i]);
            if (!frames) {
                std::cerr << "error: --headless takes a whole number of frames from 0 to "
                          << kMaxHeadlessFrames << ", not '" << engine::Log::Excerpt(argv[i], 24)
                          << "'\n";
                return std::nullopt;
            }
            options.headlessFrames = *frames;
        } else if (arg == "--screenshot" && hasValue) {
            options.screenshot = argv[++i];
        } else if (arg == "--data-dir" && hasValue) {
            engine::DataDirectory::SetOverride(argv[++i]);
        } else {
            std::cerr << "usage: " << program.application
                      << " [--release] [--headless FRAMES] [--screenshot F.png] [--data-dir DIR]\n";
            return std::nullopt;
        }
    }
    return options;
}

class WindowDriver : public ScreenshotDriver {
public:
    WindowDriver(engine::Engine& engine, engine::WindowApp& window)
        : engine_(engine), window_(window) {}
    void Frames(int count) override {
        for (int i = 0; i < count; ++i)
            window_.Frame(kFrameDelta);
    }
    void Tap(engine::Vector2 point) override {
        // Press and release each get a frame of their own, so the game can see the pointer down in
        // one frame and up in the next.
        engine_.GetInput().FeedPrimaryDown(point);
        window_.Frame(kFrameDelta);
        engine_.GetInput().FeedPrimaryUp(point);
        window_.Frame(kFrameDelta);
    }
    engine::Vector2 Middle() const override {
        return {window_.Width() / 2.0f, window_.Height() / 2.0f};
    }

private:
    engine::Engine& engine_;
    engine::WindowApp& window_;
};

int RunHeadless(engine::Engine& engine, int frames) {
    engine.StepFrames(frames, kFrameDelta);
    engine.Quit();
    std::cout << "ran " << frames << " frames, in scene " << engine.ActiveScene().Name() << '\n';
    return 0;
}

} // namespace

int RunGame(int argc, char** argv, const GameProgram& program) {
    engine::DataDirectory::SetApplication(program.organisation, program.application);
    const std::optional<RunOptions> options = ParseOptions(argc, argv, program);
    // Exit code 2 marks a command line that was not understood; the failures further down return
    // 1.
    if (!options) return 2;
    // One instance plays on a data directory at a time, and a picture is
    // written only to a regular file or a new path: both refused before the run.
    std::string error;
    if (!engine::DataDirectory::Claim(error)) {
        std::cerr << "error: " << engine::Log::Printable(error) << '\n';
        return 1;
    }
    // A successful claim can still leave a message, which is logged as a warning while the run
    // goes on.
    if (!error.empty()) engine::Log::Warning(error);
    try {
        if (!options->screenshot.empty()) engine::CheckReplaceable(options->screenshot);
    } catch (const std::exception& e) {
        std::cerr << "error: " << engine::Log::Printable(e.what()) << '\n';
        return 1;
    }
    if (program.prepare) program.prepare();
    engine::Engine engine;
    // This branch returns before a window is made, so with both --headless and --screenshot given,
    // the headless run wins and no picture is written.
    if (options->headlessFrames >= 0) {
        program.registerScenes(engine, options->development);
        engine.LoadSceneNow(0);
        return RunHeadless(engine, options->headlessFrames);
    }
    engine::WindowApp window(engine, {.offscreen = !options->screenshot.empty(),
                                      .title = program.name,
                                      .developmentBuild = options->development});
    if (!window.IsOpen()) {
        std::cerr << "error: the window could not be opened: " << window.Error() << '\n';
        return 1;
    }
    program.registerScenes(engine, options->development);
    engine.LoadSceneNow(0);
    if (options->screenshot.empty()) return window.Run();
    WindowDriver driver(engine, window);
    if (program.screenshotMoment)
        program.screenshotMoment(driver);
    else
        driver.Frames(180);
    return window.Screenshot(options->screenshot) ? 0 : 1;
}

} // namespace kit
