/*
 * Checks that overrides replace the detected memory and platform, and that clearing them with
 * nullopt brings the detected values back, so that later tests do not inherit them.
 */
#include "engine/platform/DeviceInfo.h"
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(DeviceInfo, MemoryOverrideReplacesTheSystemFigureUntilCleared) {
    const int system = DeviceInfo::SystemMemoryMB();
    EXPECT_GT(system, 0); // any machine running the tests reports its memory
    DeviceInfo::SetSystemMemoryOverride(7475);
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 7475);
    // Zero is an override like any other, not a way to clear it.
    DeviceInfo::SetSystemMemoryOverride(0);
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 0);

    LogCapture log;
    DeviceInfo::SetSystemMemoryOverride(-1);
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), 0); // refused; the last override stays
    EXPECT_EQ(log.Lines().size(), 1u);

    DeviceInfo::SetSystemMemoryOverride(std::nullopt);
    EXPECT_EQ(DeviceInfo::SystemMemoryMB(), system);
}

TEST(DeviceInfo, PlatformNameFollowsTheBuildOrTheOverride) {
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::Desktop);
    EXPECT_EQ(DeviceInfo::PlatformName(), "desktop");
    DeviceInfo::SetPlatformOverride(DevicePlatform::IOS);
    EXPECT_EQ(DeviceInfo::PlatformName(), "iOS");
    // Asked about a given platform, PlatformName answers for that one, although the iOS override
    // is still in force.
    EXPECT_EQ(DeviceInfo::PlatformName(DevicePlatform::Android), "Android");
    DeviceInfo::SetPlatformOverride(std::nullopt);
    EXPECT_EQ(DeviceInfo::Platform(), DevicePlatform::Desktop);
}
