/*
 * Feeds raw events by hand and reads back the per-frame state: BeginFrame turns what was fed since
 * the last call into what the queries report until the next one. The finger id given when feeding
 * ties moves and lifts to one touch, while the queries count touches from index 0. Each
 * expectation therefore holds for the latest BeginFrame only.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, TouchPhasesFollowTheFingerAcrossFrames) {
    Input in;
    in.FeedFingerDown(3, {10, 10});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Stationary);
    in.FeedFingerMove(3, {20, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(in.GetTouch(0).deltaPosition, Vector2(10, 0));
    in.FeedFingerUp(3, {20, 10});
    in.BeginFrame();
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}

TEST(Input, KeysDownOnlyInTheFrameTheyWentDownAndMouseIsOneFinger) {
    Input in;
    in.FeedKey(Key::A, true);
    in.BeginFrame();
    EXPECT_TRUE(in.GetKeyDown(Key::A));
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::A));
    EXPECT_TRUE(in.GetKey(Key::A));
    in.FeedKey(Key::A, true); // the repeat of a held key
    in.BeginFrame();
    EXPECT_FALSE(in.GetKeyDown(Key::A));

    // One primary press shows up both as mouse button 0 and as a single touch.
    in.FeedPrimaryDown({5, 6});
    in.BeginFrame();
    EXPECT_TRUE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
    EXPECT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.MousePosition(), Vector2(5, 6));
    in.FeedMouseButton(0, true); // told again while held: no new press
    in.BeginFrame();
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    EXPECT_TRUE(in.GetMouseButton(0));
}

TEST(Input, AQuickTapWithinOneFrameShowsBeganThenEnded) {
    Input in;
    in.FeedFingerDown(0, {10, 10});
    in.FeedFingerUp(0, {10, 10});
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Began);
    // Nothing new is fed here: the lift was held back a frame so that Began could be seen first.
    in.BeginFrame();
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.GetTouch(0).phase, TouchPhase::Ended);
    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
}
