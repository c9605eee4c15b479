/*
 * Checks that the static Haptics calls reach whichever back end is current, by installing a
 * recorder, and that setting null brings the desktop one back.
 */
#include "engine/platform/Haptics.h"
#include "engine/platform/DesktopHaptics.h"
#include "engine/platform/RecordingHaptics.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Haptics, RecordingBackEndSeesEveryCallWithItsOptionsUntilRemoved) {
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Current()), nullptr);
    auto recorder = std::make_shared<RecordingHaptics>();
    Haptics::SetCurrent(recorder);

    Haptics::Play(HapticType::SoftImpact);
    Haptics::Play(HapticType::Success, {true, true, 2});
    Haptics::Vibrate();
    Haptics::Play(HapticType::SoftImpact);

    ASSERT_EQ(recorder->Calls().size(), 4u);
    // The first call passed no options, so this pins the defaults.
    EXPECT_EQ(recorder->Calls()[0],
              (HapticCall{HapticType::SoftImpact, HapticOptions{false, false, -1}}));
    EXPECT_EQ(recorder->Calls()[1].options, (HapticOptions{true, true, 2}));
    // A plain vibration is listed with the other calls but counted apart: two soft impacts, one
    // success and one vibration make four.
    EXPECT_TRUE(recorder->Calls()[2].IsVibration());
    EXPECT_EQ(recorder->Count(HapticType::SoftImpact), 2);
    EXPECT_EQ(recorder->Count(HapticType::Failure), 0);
    EXPECT_EQ(recorder->VibrationCount(), 1);

    Haptics::SetCurrent(nullptr);
    Haptics::Play(HapticType::Failure); // the desktop plays nothing and records nothing
    EXPECT_EQ(recorder->Calls().size(), 4u);
    EXPECT_NE(dynamic_cast<DesktopHaptics*>(&Haptics::Current()), nullptr);
}
