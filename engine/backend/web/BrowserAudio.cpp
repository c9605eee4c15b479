#include "engine/backend/web/BrowserAudio.h"

#include <emscripten.h>

namespace engine {

namespace {

// clang-format off
// Listened to in the capture phase on the window, so that no handler of the
// canvas (SDL cancels touches) keeps the event from us. A resume that the
// browser refuses is only a gesture too early: the next one tries again.
EM_JS(void, ListenForGestures, (), {
    const resume = () => {
        const context = Module.SDL2 && Module.SDL2.audioContext;
        if (context && context.state !== "running") context.resume().catch(() => {});
    };
    for (const name of ["touchend", "pointerup", "click", "keydown"])
        window.addEventListener(name, resume, {capture : true, passive : true});
});
// clang-format on

} // namespace

void BrowserAudio::ResumeOnGestures() {
    ListenForGestures();
}

} // namespace engine
