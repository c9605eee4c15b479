#pragma once
// Game time and real time as the running frame sees them.
#include <cstdint>

namespace engine {

struct TimeState {
    static constexpr float MaxDelta = 1.0f / 3.0f;
    // The most fixed steps a frame on the real clock runs (a window's or a
    // browser's): after a hitch the game time slows instead, so that one slow
    // frame does not make the next ones slower with up to 16 steps of catching
    // up. Four steps keep game time whole down to 12.5 frames a second.
    static constexpr int RealTimeMaxFixedSteps = 4;

    // game time of this frame: min(real, 1/3 s) x time scale, and, when
    // maxFixedSteps is set, no more than that many fixed steps
    float deltaTime = 0;
    float unscaledDeltaTime = 0; // real time of this frame
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    int maxFixedSteps = 0; // 0: as many as the frame's game time needs
    double time = 0;       // game seconds since start
    double realTime = 0;   // real seconds since start
    double fixedTime = 0;  // game time reached by the fixed steps
    uint64_t frameCount = 0;
    bool inFixedStep = false;
};

// Reads the running engine's clock.
class Time {
public:
    // Inside a fixed-update hook this is the fixed step.
    static float DeltaTime();
    static float UnscaledDeltaTime();
    static float FixedDeltaTime();
    static float TimeScale();
    static void SetTimeScale(float scale);
    static double GameTime();
    static double RealTime();
    static uint64_t FrameCount();
};

} // namespace engine
