#include "engine/backend/window/WindowApp.h"

#include "engine/audio/Audio.h"
#include "engine/backend/window/DevOverlay.h"
#include "engine/backend/window/Renderer.h"
#include "engine/backend/window/SdlAudioDevice.h"
#include "engine/backend/window/SdlInput.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Screen.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace engine {

namespace {

// The platform default when no frame-rate target is set.
constexpr int DefaultFramesPerSecond = 60;

} // namespace

WindowApp::WindowApp(Engine& engine, WindowOptions options)
    : engine_(engine), options_(std::move(options)), input_(std::make_unique<SdlInput>()) {
    // Its frames follow the real clock: a hitch slows the game rather than
    // piling up fixed steps.
    engine_.Clock().maxFixedSteps = TimeState::RealTimeMaxFixedSteps;
    if (options_.offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Touches arrive as finger events; SDL's copies of them as mouse events would count twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error_ = std::string("SDL video: ") + SDL_GetError();
        Log::Error(error_);
        return;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options_.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE);
    window_ =
        SDL_CreateWindow(options_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(1, options_.width), std::max(1, options_.height), flags);
    if (window_) context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error_ = std::string("OpenGL ES 3.0 context: ") + SDL_GetError();
        Log::Error(error_);
        return;
    }
    SDL_GL_MakeCurrent(window_, context_);
    Log::Info(std::string("OpenGL: ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
              " on " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    MakeGraphics(options_.developmentBuild);
    if (options_.sound && !options_.offscreen)
        sound_ = std::make_unique<SdlAudioDevice>(engine_.GetModule<Audio>());
    // Our own pacing sets the frame rate; the platform may still force vertical sync.
    SDL_GL_SetSwapInterval(0);
}

WindowApp::~WindowApp() {
    sound_.reset();
    if (context_) {
        SDL_GL_MakeCurrent(window_, context_);
        overlay_.reset();
        renderer_.reset();
        output_.reset();
        SDL_GL_DeleteContext(context_);
    }
    if (window_) SDL_DestroyWindow(window_);
    // SDL's video stays up for the rest of the process: shutting EGL down unloads
    // Mesa's driver, which leaks on the way out and costs a slow start for the next
    // window (tests open many, one after another).
}

void WindowApp::MakeGraphics(bool development) {
    renderer_ = std::make_unique<Renderer>();
    output_ = std::make_unique<RenderTarget>(RenderTarget::Kind::ColorDepth);
    if (options_.offscreen)
        Resize(options_.width, options_.height);
    else {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        Resize(w, h);
    }
    SetDevelopmentBuild(development);
}

void WindowApp::RemakeGraphics() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    const bool development = DevelopmentBuild();
    // The old names belong to the lost context: deleting them is harmless,
    // and everything is then made again, uploaded from the engine's data.
    overlay_.reset();
    renderer_.reset();
    output_.reset();
    MakeGraphics(development);
    graphicsLost_ = false;
}

void WindowApp::SetDevelopmentBuild(bool development) {
    if (!context_) return;
    if (development && !overlay_)
        overlay_ = std::make_unique<DevOverlay>(window_, context_);
    else if (!development)
        overlay_.reset();
}

void WindowApp::Resize(int width, int height) {
    output_->Ensure(width, height);
    Screen::SetSize(output_->Width(), output_->Height());
}

void WindowApp::SetPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    if (sound_) sound_->SetPaused(paused);
    lastFrame_ = 0; // the time spent in the background is no frame's delta
    engine_.SetApplicationPaused(paused);
}

void WindowApp::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
        if (!options_.offscreen) SetPaused(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        SetPaused(false);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int w = 0, h = 0;
        SDL_GL_GetDrawableSize(window_, &w, &h);
        if (options_.offscreen) break;
        Resize(w, h);
        // A resized window shows nothing until it is drawn again, and a paused
        // game draws no frames: its still picture is drawn at the new size.
        if (paused_) RenderFrame();
        break;
    }
    default:
        break;
    }
}

void WindowApp::FollowTextFocus() {
    // Text input (the phone's on-screen keyboard) is on only while a field has the focus.
    auto* field = dynamic_cast<InputField*>(EventSystem::Current().Selected());
    bool wanted = field && field->IsFocused();
    if (wanted != bool(SDL_IsTextInputActive()))
        wanted ? SDL_StartTextInput() : SDL_StopTextInput();
}

void WindowApp::PumpEvents() {
    if (!IsOpen()) return;
    FollowTextFocus();
    int pointsWide = 0, pointsHigh = 0;
    SDL_GetWindowSize(window_, &pointsWide, &pointsHigh);
    Vector2 pixelsPerPoint(1);
    if (!options_.offscreen && pointsWide > 0 && pointsHigh > 0)
        pixelsPerPoint = {float(Width()) / pointsWide, float(Height()) / pointsHigh};
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (overlay_ && overlay_->ProcessEvent(event)) continue;
        switch (event.type) {
        case SDL_QUIT:
            engine_.Quit();
            break;
        // A phone sends these when the game goes to and comes back from the background.
        case SDL_APP_WILLENTERBACKGROUND:
            SetPaused(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(false);
            break;
        case SDL_APP_TERMINATING:
            engine_.Quit();
            break;
        case SDL_WINDOWEVENT:
            HandleWindowEvent(event.window);
            break;
        default:
            input_->Feed(event, engine_.GetInput(), Width(), Height(), pixelsPerPoint);
            break;
        }
    }
}

void WindowApp::RenderFrame() {
    if (!IsOpen()) return;
    // A scene just loaded is drawn from its first frame on, once its objects
    // have started: until then the last picture stays on the screen.
    if (!engine_.SceneStarted() || graphicsLost_) return;
    SDL_GL_MakeCurrent(window_, context_);
    renderer_->Render(engine_, *output_);
    if (overlay_) {
        output_->Bind();
        overlay_->Draw(framesPerSecond_, renderer_->LastFrame());
    }
    if (options_.offscreen) {
        glFinish();
        return;
    }
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, output_->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, output_->Width(), output_->Height(), 0, 0, w, h, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    SDL_GL_SwapWindow(window_);
}

bool WindowApp::Frame(std::optional<float> realDelta, bool draw) {
    if (!IsOpen()) return false;
    PumpEvents();
    if (paused_ || engine_.QuitRequested()) return false;
    const float delta = realDelta ? *realDelta : RealDelta();
    engine_.Step(delta);
    MeasureFrameRate(delta);
    if (draw) RenderFrame();
    return true;
}

float WindowApp::RealDelta() {
    const Uint64 now = SDL_GetPerformanceCounter();
    const Uint64 last = std::exchange(lastFrame_, now);
    if (last == 0 || now <= last) return 1.0f / FrameRateTarget();
    return float(double(now - last) / double(SDL_GetPerformanceFrequency()));
}

int WindowApp::FrameRateTarget() const {
    int target = engine_.GetModule<QualitySettings>().TargetFrameRate();
    return target > 0 ? target : DefaultFramesPerSecond;
}

int WindowApp::Run() {
    if (!IsOpen()) return 1;
    const double ticksPerSecond = double(SDL_GetPerformanceFrequency());
    while (!engine_.QuitRequested()) {
        const Uint64 start = SDL_GetPerformanceCounter();
        if (!Frame()) {
            // Paused: wait for the event that brings the game back, without spinning.
            if (paused_) {
                if (sound_) sound_->Settle(); // stops pulling once the mix has faded out
                SDL_WaitEventTimeout(nullptr, 100);
            }
            continue;
        }
        // Sleep off what is left of this frame's share of a second.
        const double frameSeconds = 1.0 / FrameRateTarget();
        const double spent = double(SDL_GetPerformanceCounter() - start) / ticksPerSecond;
        if (spent < frameSeconds) SDL_Delay(Uint32((frameSeconds - spent) * 1000.0));
    }
    return 0;
}

void WindowApp::MeasureFrameRate(float delta) {
    smoothedDelta_ = smoothedDelta_ == 0 ? delta : smoothedDelta_ * 0.9 + delta * 0.1;
    framesPerSecond_ = smoothedDelta_ > 0 ? float(1.0 / smoothedDelta_) : 0;
}

std::vector<uint8_t> WindowApp::ReadPixels() const {
    if (!IsOpen()) return {};
    SDL_GL_MakeCurrent(window_, context_);
    std::vector<uint8_t> pixels = output_->ReadPixels();
    // GL's rows run bottom-up; images run top-down.
    const size_t row = size_t(output_->Width()) * 4;
    for (int y = 0; y < output_->Height() / 2; ++y)
        std::swap_ranges(pixels.begin() + y * row, pixels.begin() + (y + 1) * row,
                         pixels.end() - (y + 1) * row);
    return pixels;
}

bool WindowApp::Screenshot(const std::string& path) {
    std::vector<uint8_t> pixels = ReadPixels();
    if (pixels.empty()) {
        Log::Error("screenshot: no frame drawn");
        return false;
    }
    std::vector<uint8_t> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<uint8_t>*>(context);
        auto* bytes = static_cast<uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, Width(), Height(), 4, pixels.data(), Width() * 4)) {
        Log::Error("screenshot: cannot encode " + path);
        return false;
    }
    try {
        WriteFileAtomically(path, png);
    } catch (const std::exception& e) {
        Log::Error(std::string("screenshot: ") + e.what());
        return false;
    }
    return true;
}

} // namespace engine
