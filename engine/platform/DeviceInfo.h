#pragma once
// Facts about the device the game runs on: its memory and its platform.
// Both can be overridden, by tests and by a command-line option, to play as a
// smaller or different device.
#include <optional>
#include <string_view>

namespace engine {

enum class DevicePlatform { Android, IOS, Desktop };

class DeviceInfo {
public:
    // System memory in megabytes: the override if set, else what the system
    // reports (0 when it cannot tell).
    static int SystemMemoryMB();
    // Negative sizes are refused with a warning; none clears the override.
    static void SetSystemMemoryOverride(std::optional<int> megabytes);
    static std::optional<int> SystemMemoryOverride();

    // The platform built for, unless overridden.
    static DevicePlatform Platform();
    static void SetPlatformOverride(std::optional<DevicePlatform> platform);
    // "Android", "iOS" or "desktop".
    static std::string_view PlatformName();
    static std::string_view PlatformName(DevicePlatform platform);
};

} // namespace engine
