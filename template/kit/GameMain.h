#pragma once
// The standard `main()` of a game on the template: the game in a window (the
// mouse being one finger), headless for a number of frames, or one frame drawn
// offscreen into a PNG. It is built apart from the template (the `template_main`
// library), since it needs the window back end.
//
//   int main(int argc, char** argv) { return kit::RunGame(argc, argv, program); }
//
// Options: --release (no developer tools), --headless FRAMES, --data-dir DIR
// (where the game's records are kept), --screenshot F.png.
#include "engine/math/Vector.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace kit {

// What a screenshot run can do before the frame is drawn: step frames and tap.
class ScreenshotDriver {
public:
    virtual ~ScreenshotDriver() = default;
    virtual void Frames(int count) = 0;
    virtual void Tap(engine::Vector2 screenPoint) = 0;
    virtual engine::Vector2 Middle() const = 0;
};

struct GameProgram {
    std::string name;         // the window title and the usage line
    std::string organisation; // with `application`, names the data directory
    std::string application;
    // Registers the game's scenes; `development` is false with --release.
    std::function<void(engine::Engine&, bool development)> registerScenes;
    // Before the engine is made: the game's assets folder, for example.
    std::function<void()> prepare;
    // Brings a screenshot run to its moment; unset, three seconds of frames
    // (past the start-up scene).
    std::function<void(ScreenshotDriver&)> screenshotMoment;
};

int RunGame(int argc, char** argv, const GameProgram& program);

} // namespace kit
