#pragma once
// Sound in a browser: the page's audio context starts suspended until a user
// gesture, and only some events carry that gesture's activation (a tap's
// touchend, never its touchstart; a click, a key), which differs between
// browser engines. The window back end's audio device plays into SDL's audio
// context; this resumes that context on each such event until it runs, and
// again whenever the browser suspends it. Only for the browser build.
namespace engine {

class BrowserAudio {
public:
    // Listens to the page's gestures for as long as it lives; call once.
    static void ResumeOnGestures();
};

} // namespace engine
