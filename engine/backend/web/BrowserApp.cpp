#include "engine/backend/web/BrowserApp.h"

#include "engine/backend/web/BrowserAudio.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/QualitySettings.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr int AnimationFramesPerSecond = 60; // what browsers aim at
constexpr const char* kCanvas = "#canvas";

// clang-format off
// The pixel ratio SDL sizes the canvas by (see web/canvas-pixel-ratio.js).
EM_JS(void, SetCanvasPixelRatio, (double ratio), { Module.canvasPixelRatio = ratio; });

// What this context's GPU draws into, on a side: the smallest of its limits
// on textures, renderbuffers and viewports.
EM_JS(int, LargestDrawableSide, (), {
    if (typeof GLctx === "undefined" || !GLctx) return 0;
    const viewport = GLctx.getParameter(GLctx.MAX_VIEWPORT_DIMS) || [0, 0];
    return Math.min(GLctx.getParameter(GLctx.MAX_TEXTURE_SIZE), GLctx.getParameter(GLctx.MAX_RENDERBUFFER_SIZE),
                    viewport[0], viewport[1]) | 0;
});
// clang-format on

WindowOptions FirstWindow(const BrowserOptions& options) {
    const Viewport area = BrowserPage::PortraitArea(BrowserPage::Current());
    SetCanvasPixelRatio(area.pixelRatio);
    return {.width = area.width,
            .height = area.height,
            .title = "Cashier",
            .developmentBuild = options.developmentBuild};
}

// The page's visibility is the one source of the pause (see OnVisibility); SDL's
// copies of it as window events arrive late, once the tab is visible again.
int DropVisibilityEvents(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT) return 1;
    switch (event->window.event) {
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_RESTORED:
        return 0;
    default:
        return 1;
    }
}

// A hidden tab gets no more animation frames, so the pause must reach the game
// from the event itself: the game saves now, as a phone's app does when it
// goes to the background.
EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* self) {
    static_cast<BrowserApp*>(self)->SetHidden(event->hidden);
    return EM_FALSE;
}

// The browser may take the WebGL context back (another tab needs the GPU, a
// driver reset) and give a fresh one later, on the same canvas; the page
// cancels the loss's default, which is what lets it come back.
EM_BOOL OnContextLost(int, const void*, void* self) {
    auto* app = static_cast<BrowserApp*>(self);
    app->Window().SetGraphicsLost(true);
    Log::Warning("graphics: the WebGL context was lost; the game goes on undrawn until it is back");
    return EM_TRUE;
}

EM_BOOL OnContextRestored(int, const void*, void* self) {
    static_cast<BrowserApp*>(self)->GraphicsRestored();
    return EM_TRUE;
}

// clang-format off
// A restored context has none of the extensions enabled on the lost one, and
// none of its objects: the names of those are forgotten, so that deleting them
// is the silent no-op GL makes of an unknown name rather than a WebGL warning
// ("object does not belong to this context").
EM_JS(void, PrepareRestoredContext, (), {
    if (typeof GL === "undefined" || !GL.currentContext) return;
    GL.currentContext.initExtensionsDone = false;
    GL.initExtensions(GL.currentContext);
    for (const table of [GL.buffers, GL.programs, GL.framebuffers, GL.renderbuffers, GL.textures,
                         GL.shaders, GL.vaos, GL.queries, GL.samplers, GL.transformFeedbacks, GL.syncs])
        if (table) table.fill(null);
});
// clang-format on

} // namespace

BrowserApp::BrowserApp(Engine& engine, BrowserOptions options)
    : engine_(engine), options_(std::move(options)), window_(engine, FirstWindow(options_)) {
    if (!window_.IsOpen()) return;
    const int drawable = LargestDrawableSide();
    if (drawable > 0) largestCanvasSide_ = std::min(largestCanvasSide_, drawable);
    area_ = BrowserPage::PortraitArea(BrowserPage::Current());
    SDL_SetEventFilter(DropVisibilityEvents, nullptr);
    emscripten_set_visibilitychange_callback(this, EM_FALSE, OnVisibility);
    emscripten_set_webglcontextlost_callback(kCanvas, this, EM_FALSE, OnContextLost);
    emscripten_set_webglcontextrestored_callback(kCanvas, this, EM_FALSE, OnContextRestored);
    BrowserAudio::ResumeOnGestures();
}

BrowserApp::~BrowserApp() {
    emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, nullptr);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, nullptr);
    SDL_SetEventFilter(nullptr, nullptr);
}

void BrowserApp::Start() {
    if (!window_.IsOpen()) return;
    // 0 frames per second: the browser's animation frames set the pace.
    emscripten_set_main_loop_arg(FrameCallback, this, 0, EM_FALSE);
    FollowFrameRateTarget();
}

void BrowserApp::FrameCallback(void* self) {
    static_cast<BrowserApp*>(self)->Frame();
}

void BrowserApp::Frame() {
    if (engine_.QuitRequested()) {
        emscripten_cancel_main_loop();
        return;
    }
    // The loss's event comes a task later than the loss itself: a frame in
    // between would make frames on a context that has none to give.
    if (!window_.GraphicsLost() &&
        emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()))
        window_.SetGraphicsLost(true);
    RemakeGraphicsIfRestored();
    FollowViewport();
    FollowFrameRateTarget();
    window_.Frame(); // on real time; nothing stepped or drawn while the tab is hidden
    if (options_.afterFrame) options_.afterFrame();
}

void BrowserApp::SetHidden(bool hidden) {
    hidden_ = hidden;
    window_.SetPaused(Paused());
}

void BrowserApp::Hold(bool held) {
    held_ = held;
    window_.SetPaused(Paused());
}

void BrowserApp::SetOutOfView(bool outOfView) {
    outOfView_ = outOfView;
    window_.SetPaused(Paused());
}

void BrowserApp::GraphicsRestored() {
    restored_ = true; // made again at the next frame, inside the frame loop
}

void BrowserApp::RemakeGraphicsIfRestored() {
    if (!std::exchange(restored_, false)) return;
    PrepareRestoredContext();
    window_.RemakeGraphics();
    Log::Info("graphics: the WebGL context is back; everything drawn was made again");
}

void BrowserApp::FollowViewport() {
    const Viewport area = BrowserPage::PortraitArea(BrowserPage::Current(), largestCanvasSide_);
    if (area == area_) return;
    const bool sameSize = area.width == area_.width && area.height == area_.height;
    area_ = area;
    // SDL sizes the canvas to the area times the pixel ratio and reports the
    // change, on which the window back end resizes its frame.
    SetCanvasPixelRatio(area.pixelRatio);
    SDL_SetWindowSize(window_.NativeWindow(), area.width, area.height);
    if (!sameSize) return;
    // Only the ratio changed: SDL sized the canvas again but reports only a
    // new size, so the change is reported here.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    event.window.windowID = SDL_GetWindowID(window_.NativeWindow());
    event.window.data1 = area.width;
    event.window.data2 = area.height;
    SDL_PushEvent(&event);
}

void BrowserApp::FollowFrameRateTarget() {
    const int target = engine_.GetModule<QualitySettings>().TargetFrameRate();
    const int interval =
        target > 0 ? std::clamp(AnimationFramesPerSecond / target, 1, AnimationFramesPerSecond) : 1;
    if (interval == frameInterval_) return;
    frameInterval_ = interval;
    emscripten_set_main_loop_timing(EM_TIMING_RAF, interval);
}

} // namespace engine
