#pragma once
// The browser back end: the SDL2 + WebGL 2 window back end on the page's
// canvas, with the frame loop handed to the browser (one frame per animation
// frame), the canvas kept to the viewport in portrait at the device's pixel
// ratio through rotation and resizing, and a hidden tab as the application
// pause, and a lost WebGL context made again once the browser gives it
// back. Only for the browser build (emscripten).
//
//   engine::BrowserApp app(engine, {.developmentBuild = false});
//   app.Start(); // returns at once; frames run until the page closes
#include "engine/backend/web/BrowserPage.h"
#include "engine/backend/window/WindowApp.h"

#include <functional>

namespace engine {

class Engine;

struct BrowserOptions {
    bool developmentBuild = false;
    // Called after every frame drawn.
    std::function<void()> afterFrame;
};

class BrowserApp {
public:
    BrowserApp(Engine& engine, BrowserOptions options);
    ~BrowserApp();
    BrowserApp(const BrowserApp&) = delete;
    BrowserApp& operator=(const BrowserApp&) = delete;

    bool IsOpen() const { return window_.IsOpen(); }
    const std::string& Error() const { return window_.Error(); }
    WindowApp& Window() { return window_; }

    // Hands the frame loop to the browser and returns.
    void Start();
    // The page's tab went to the background or came back.
    void SetHidden(bool hidden);
    // Holds the game paused, as a hidden tab does, whatever the tab does
    // meanwhile (the page shows something over the game).
    void Hold(bool held);
    bool Held() const { return held_; }
    // The page's host says the game cannot be seen (an ad scrolled out of its
    // frame): paused as a hidden tab is, though the tab itself is visible.
    void SetOutOfView(bool outOfView);
    // Hidden, held or out of view: nothing is stepped, drawn or heard.
    bool Paused() const { return hidden_ || held_ || outOfView_; }
    // The canvas has its WebGL context again, after a loss.
    void GraphicsRestored();

private:
    static void FrameCallback(void* self);
    void Frame();
    void FollowViewport();
    void FollowFrameRateTarget();
    void RemakeGraphicsIfRestored();

    Engine& engine_;
    BrowserOptions options_;
    WindowApp window_;
    Viewport area_;
    int largestCanvasSide_ = BrowserPage::kLargestCanvasSide; // and no more than the GPU draws
    int frameInterval_ = 0;                                   // animation frames per game frame
    bool hidden_ = false;
    bool held_ = false;
    bool outOfView_ = false;
    bool restored_ = false;
};

} // namespace engine
