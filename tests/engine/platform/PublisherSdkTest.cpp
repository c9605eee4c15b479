/*
 * Checks when ready listeners run and that level notices finish within the call. Listeners and
 * callbacks change captured locals, so each expectation says how often one has run by that point.
 * Notices are counted as a difference in AnalyticsLog's sequence, whatever was logged before.
 */
#include "engine/platform/PublisherSdk.h"
#include "engine/platform/AnalyticsLog.h"
#include "engine/platform/StandInPublisherSdk.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(PublisherSdk, StandInReportsReadyDuringInitialiseAndToLateListeners) {
    auto sdk = std::make_shared<StandInPublisherSdk>();
    PublisherSdk::SetCurrent(sdk);
    int early = 0, late = 0;
    PublisherSdk::Current().AddReadyListener([&] { ++early; });
    EXPECT_FALSE(PublisherSdk::Current().IsReady());
    EXPECT_EQ(early, 0);
    PublisherSdk::Current().Initialize();
    EXPECT_TRUE(PublisherSdk::Current().IsReady());
    EXPECT_EQ(early, 1);

    PublisherSdk::Current().AddReadyListener([&] { ++late; });
    EXPECT_EQ(late, 1);
    sdk->ReportReady(); // a second notification reaches everyone again
    EXPECT_EQ(early, 2);
    EXPECT_EQ(late, 2);
    // Current() still yields an object after null; sdk keeps the old one alive, so the two
    // addresses can be compared.
    PublisherSdk::SetCurrent(nullptr);
    EXPECT_NE(&PublisherSdk::Current(), sdk.get());
}

TEST(PublisherSdk, ListenerAddedByAListenerIsCalledOnce) {
    StandInPublisherSdk sdk;
    int nested = 0;
    // The listener list grows while listeners are being told; the newcomer must be neither missed
    // nor told twice.
    sdk.AddReadyListener([&] { sdk.AddReadyListener([&] { ++nested; }); });
    sdk.Initialize();
    EXPECT_EQ(nested, 1);
}

TEST(PublisherSdk, LevelNoticesTakeSixtyFourBitLevelsAndCompleteAtOnce) {
    StandInPublisherSdk sdk;
    uint64_t before = AnalyticsLog::LastSequence();
    bool started = false, completed = false;
    sdk.LevelStarted(5'000'000'000LL, [&] { started = true; });
    sdk.LevelCompleted(
        5'000'000'000LL, [&] { completed = true; }, "bonus");
    sdk.LevelStarted(3);
    sdk.LevelCompleted(3);
    EXPECT_TRUE(started);
    EXPECT_TRUE(completed);
    EXPECT_EQ(AnalyticsLog::LastSequence(), before + 4);
}
