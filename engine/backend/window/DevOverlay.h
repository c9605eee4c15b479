#pragma once
// Developer overlays drawn with Dear ImGui over the game: a frame-rate counter
// and a debug console with the engine log (toggled with the ` key). Shown in
// development builds only.
#include "engine/core/Log.h"
#include "engine/math/Rect.h"

#include <SDL.h>

#include <deque>

namespace engine {

struct RenderStats;

class DevOverlay {
public:
    static constexpr size_t MaxLines = 500;

    DevOverlay(SDL_Window* window, SDL_GLContext context);
    ~DevOverlay();
    DevOverlay(const DevOverlay&) = delete;
    DevOverlay& operator=(const DevOverlay&) = delete;

    // True when the overlay takes the event (the pointer is over one of its windows).
    bool ProcessEvent(const SDL_Event& event);
    // Draws over the bound framebuffer.
    void Draw(float framesPerSecond, const RenderStats& stats);

    bool ConsoleOpen() const { return consoleOpen_; }
    void SetConsoleOpen(bool open) { consoleOpen_ = open; }
    const std::deque<LogLine>& Lines() const { return lines_; }
    // Where the frame-rate counter was last drawn, in pixels from the bottom left;
    // empty when it was not.
    Rect FrameRateRect() const { return frameRateRect_; }

private:
    int sinkId_ = -1;
    std::deque<LogLine> lines_;
    bool consoleOpen_ = false;
    bool scrollToEnd_ = false;
    Rect frameRateRect_{};
};

} // namespace engine
