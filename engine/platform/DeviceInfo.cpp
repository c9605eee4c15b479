/*
 * Answers questions about memory and platform from an override if there is one, else from SDL or
 * the build target. Both overrides live in one function-local static, and the getters consult it
 * on each call, so a change takes effect at once.
 */
#include "engine/platform/DeviceInfo.h"

#include "engine/core/Log.h"

#include <SDL_cpuinfo.h>

#include <string>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace engine {

namespace {

struct Overrides {
    std::optional<int> memoryMB;
    std::optional<DevicePlatform> platform;
};

Overrides& State() {
    static Overrides overrides;
    return overrides;
}

constexpr DevicePlatform BuiltPlatform() {
#if defined(__ANDROID__)
    // The target is fixed by the preprocessor, so exactly one of these returns is compiled.
    return DevicePlatform::Android;
#elif defined(__APPLE__) && TARGET_OS_IPHONE
    return DevicePlatform::IOS;
#else
    return DevicePlatform::Desktop;
#endif
}

} // namespace

int DeviceInfo::SystemMemoryMB() {
    // Tests whether an override is present, not its value, so an override of 0 is honoured.
    if (State().memoryMB) return *State().memoryMB;
    // Needs no SDL_Init: it reads the system's own figure.
    int reported = SDL_GetSystemRAM();
    return reported > 0 ? reported : 0;
}

void DeviceInfo::SetSystemMemoryOverride(std::optional<int> megabytes) {
    if (megabytes && *megabytes < 0) {
        Log::Warning("Device memory override of " + std::to_string(*megabytes) +
                     " MB refused: it cannot be negative");
        // A refused size leaves the previous override in force.
        return;
    }
    State().memoryMB = megabytes;
}

std::optional<int> DeviceInfo::SystemMemoryOverride() {
    return State().memoryMB;
}

DevicePlatform DeviceInfo::Platform() {
    return State().platform.value_or(BuiltPlatform());
}

void DeviceInfo::SetPlatformOverride(std::optional<DevicePlatform> platform) {
    State().platform = platform;
}

std::string_view DeviceInfo::PlatformName() {
    return PlatformName(Platform());
}

std::string_view DeviceInfo::PlatformName(DevicePlatform platform) {
    switch (platform) {
    case DevicePlatform::Android:
        return "Android";
    case DevicePlatform::IOS:
        return "iOS";
    case DevicePlatform::Desktop:
        return "desktop";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "desktop";
}

} // namespace engine
