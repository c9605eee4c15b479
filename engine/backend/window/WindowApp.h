#pragma once
// The SDL2 + OpenGL ES 3.0 back end: a window (or an offscreen surface), the
// event pump that feeds the engine's input, pause and quit, the frame driver
// and its paced loop, and screenshots.
//
//   engine::WindowApp app(engine, {.offscreen = true, .width = 540, .height = 960});
//   app.Frame(1.0f / 60);            // events, Engine::Step, draw
//   app.Screenshot("shot.png");
//   app.Run();                       // Frame() paced, until Engine::Quit
#include "engine/backend/window/RenderTarget.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Engine;
class Renderer;
class DevOverlay;
class SdlInput;
class SdlAudioDevice;

struct WindowOptions {
    int width = 540; // portrait, half the reference resolution
    int height = 960;
    // No display: SDL's offscreen driver (EGL on Mesa's software renderer).
    bool offscreen = false;
    std::string title = "Cashier";
    // Development builds show the frame-rate counter and the debug console.
    bool developmentBuild = false;
    // Sound through the platform's audio device (never offscreen: tests and
    // screenshots stay silent and need no sound card).
    bool sound = true;
};

class WindowApp {
public:
    explicit WindowApp(Engine& engine, WindowOptions options = {});
    ~WindowApp();
    WindowApp(const WindowApp&) = delete;
    WindowApp& operator=(const WindowApp&) = delete;

    // False when no window or GL context could be made (see Error()).
    bool IsOpen() const { return context_ != nullptr; }
    const std::string& Error() const { return error_; }

    // Feeds pending events to the engine: input, pause and resume, quit, resize.
    void PumpEvents();
    // Draws the engine's scenes (and the overlays) and presents them. The engine
    // draws nothing itself: this is the drawing of the frame Engine::Step just ran.
    void RenderFrame();
    // The one frame driver, for every loop (Run, a browser's animation frames, a
    // command stepping a fixed delta): pending events; then, unless the game is
    // paused or asked to quit, Engine::Step and, if `draw`, RenderFrame.
    // Without `realDelta` the step is the real time since the last such frame
    // (one frame of the frame-rate target for the first and after a pause).
    // False when no frame was stepped.
    bool Frame(std::optional<float> realDelta = std::nullopt, bool draw = true);
    // Frames on real time until the engine is asked to quit, paced to the
    // frame-rate target. Returns the exit code.
    int Run();
    // The application pause, as when the game goes to or comes back from the
    // background. A paused game steps and draws no frames, but a resize draws
    // its still picture again at the new size.
    void SetPaused(bool paused);
    SDL_Window* NativeWindow() const { return window_; }
    // While the GL context is lost (a browser or a driver took it back) the
    // game goes on undrawn. Once the context is back, RemakeGraphics makes
    // every program, texture, mesh, buffer and frame afresh.
    void SetGraphicsLost(bool lost) { graphicsLost_ = lost; }
    bool GraphicsLost() const { return graphicsLost_; }
    void RemakeGraphics();

    // The last frame drawn as a PNG file (replaced atomically). False on failure, with a log line.
    bool Screenshot(const std::string& path);
    // The last frame drawn: RGBA rows from the top down.
    std::vector<uint8_t> ReadPixels() const;

    int Width() const { return output_ ? output_->Width() : 0; }
    int Height() const { return output_ ? output_->Height() : 0; }
    Renderer& GetRenderer() { return *renderer_; }
    void SetDevelopmentBuild(bool development);
    bool DevelopmentBuild() const { return overlay_ != nullptr; }
    DevOverlay* Overlay() { return overlay_.get(); }

private:
    // The renderer, the frame and the overlays, on the current context.
    void MakeGraphics(bool development);
    void Resize(int width, int height);
    void HandleWindowEvent(const SDL_WindowEvent& event);
    float RealDelta();
    void MeasureFrameRate(float delta);
    void FollowTextFocus();
    int FrameRateTarget() const;

    Engine& engine_;
    WindowOptions options_;
    std::string error_;
    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<RenderTarget> output_; // the frame, before it is shown
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<DevOverlay> overlay_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudioDevice> sound_;
    bool paused_ = false;
    bool graphicsLost_ = false;
    float framesPerSecond_ = 0;
    double smoothedDelta_ = 0;
    Uint64 lastFrame_ = 0; // performance counter at the last real-time frame, 0 after a pause
};

} // namespace engine
