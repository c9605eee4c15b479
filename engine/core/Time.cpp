/*
 * Forwards each call to the clock of the current engine and keeps no state of its own.
 */
#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& Clock() {
    return Engine::Current().Clock();
}
} // namespace

float Time::DeltaTime() {
    auto& t = Clock();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}
float Time::UnscaledDeltaTime() {
    return Clock().unscaledDeltaTime;
}
float Time::FixedDeltaTime() {
    return Clock().fixedDeltaTime;
}
float Time::TimeScale() {
    return Clock().timeScale;
}
// A negative scale is stored as 0: -0.5 gives 0, while 0.5 is kept.
void Time::SetTimeScale(float scale) {
    Clock().timeScale = scale < 0 ? 0 : scale;
}
double Time::GameTime() {
    return Clock().time;
}
double Time::RealTime() {
    return Clock().realTime;
}
uint64_t Time::FrameCount() {
    return Clock().frameCount;
}

} // namespace engine
