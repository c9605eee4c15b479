/*
 * Drives the money spawner in fixed frames of 1/64 s and checks how many pieces it hands out, how
 * often, and what a win stops. LevelFixture supplies the engine, the level's objects and helpers
 * that press, release and run to the next burst. StartPaying comes before the timing checks, and
 * its price of 1000000 keeps the level from being won where only the cadence matters.
 */
#include "LevelFixture.h"

TEST(SpawnerIdleBurst, IsHalfTheTouchingBurstAndAtLeastOne) {
    engine::Engine e;
    auto* s = engine::CreateObject("Spawner")->AddComponent<Spawner>();
    const std::pair<int, int> rows[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 1},
                                        {3, 1},  {5, 2}, {7, 3}, {10, 5}};
    for (auto [hold, idle] : rows) {
        // Integer halving with a floor of one: 5 gives 2, 7 gives 3, and zero or a negative count
        // still gives 1.
        s->SetNoOfMoneyToSpawn(hold);
        EXPECT_EQ(s->spawnAtIdle(), idle) << hold;
    }
}

TEST_F(LevelFixture, CadenceWithAndWithoutTouch) {
    struct Row {
        int moneyLevel;
        bool touching;
        int frames; // 1/64 s frames to the first burst past the interval
        int pieces;
    };
    // Coins: 0.5 s idle, 0.15 s touching; notes: 0.4 s and 0.2 s.
    const Row rows[] = {{0, false, 33, 3}, {0, true, 10, 7}, {18, false, 26, 3}, {18, true, 13, 7}};
    StartPaying(1000000, 0, 7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.moneyLevel * 10 + r.touching);
        money->SetMoneyIndex(r.moneyLevel);
        if (r.touching) Touch();
        FramesToNextBurst(); // line the timer up on a burst
        const int before = HandedOut();
        EXPECT_EQ(FramesToNextBurst(), r.frames);
        EXPECT_EQ(HandedOut() - before, r.pieces);
        // The extra frame lets the spawner see the release before the next row begins.
        if (r.touching) Release();
        engine.Step(Frame);
    }
}

TEST_F(LevelFixture, TouchSwitchesTheIntervalWithoutResettingTheTimer) {
    StartPaying(1000000, 0, 4);
    // Still short of the idle interval of 0.5 s, so nothing has been handed out by the timer yet.
    // Had the touch reset the timer, the next frame would stay empty.
    engine.StepFrames(12, Frame); // 0.1875 s: past the touching interval already
    const int before = HandedOut();
    Touch();
    engine.Step(Frame);
    EXPECT_EQ(HandedOut() - before, 4) << "the burst fires on the frame the finger is seen";
}

TEST_F(LevelFixture, SoftTapPlaysOncePerBurst) {
    StartPaying(1000000, 0, 10);
    Touch();
    FramesToNextBurst();
    EXPECT_EQ(HandedOut(), 10);
    EXPECT_EQ(SoftTicks(), 1);
    FramesToNextBurst();
    EXPECT_EQ(SoftTicks(), 2);
}

TEST_F(LevelFixture, BurstWithoutPiecesPlaysNoTap) {
    StartPaying(1000000, 0, 0);
    // The finger must be down: an idle burst hands out at least one piece even for a count of
    // zero. The 40 frames are 0.625 s, time for several touching bursts.
    Touch();
    engine.StepFrames(40, Frame);
    EXPECT_EQ(HandedOut(), 0);
    EXPECT_EQ(SoftTicks(), 0);
}

TEST_F(LevelFixture, SwitchToNotesMovesTheHandInWorldCoordinates) {
    auto* coinHand = engine::CreateObject("CoinHand");
    auto* dollarHand = engine::CreateObject("DollarHand");
    spawner->coinHand = coinHand;
    spawner->dollarHand = dollarHand;
    // The moved parent makes local and world positions differ, so the checks below can tell them
    // apart.
    spawner->transform().Parent()->SetLocalPosition({10, 0, 0});
    spawner->coinHandPos = {1, 2, 3};
    spawner->dollarHandPos = {4, 5, 6};
    StartPaying(1000000, 17);
    EXPECT_TRUE(coinHand->ActiveSelf());
    EXPECT_FALSE(dollarHand->ActiveSelf());
    EXPECT_EQ(spawner->transform().LocalPosition(), engine::Vector3(1, 2, 3));
    money->SetMoneyIndex(18);
    EXPECT_FALSE(coinHand->ActiveSelf());
    EXPECT_TRUE(dollarHand->ActiveSelf());
    // The starting hand was placed in local coordinates, but the switch at money level 18 sets the
    // world position.
    EXPECT_EQ(spawner->transform().Position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(spawner->MinWaitTime(), 0.2f);
    EXPECT_EQ(spawner->MaxWaitTime(), 0.4f);
}

TEST_F(LevelFixture, FigureMovesTowardItsTargetAtOnePerSecond) {
    money->moneyVal[0] = 0.05f;
    StartPaying(1000000, 0, 4);
    engine.StepFrames(64, Frame);
    EXPECT_FLOAT_EQ(spawner->MoneyPerSec(), 0.1f); // 0.05 × 1 × 2
    Touch();
    engine.Step(Frame);
    // The target jumps to 0.4 at once, but the figure climbs by only 1/64 in this frame. The gap
    // of 0.3 takes 20 frames, so the 64 below reach the target and show that it stops there.
    EXPECT_FLOAT_EQ(spawner->MoneyPerSec(), 0.1f + Frame);
    engine.StepFrames(64, Frame);
    EXPECT_FLOAT_EQ(spawner->MoneyPerSec(), 0.4f); // 0.05 × 2 × 4
    EXPECT_EQ(Label::Get(controller->spawnInfo), "0.4/sec");
}

TEST_F(LevelFixture, OverpayingBurstCompletesTheLevelOnce) {
    // Five pieces of 1.0 against a price of 3: the third wins.
    StartPaying(3, 0, 5);
    EXPECT_EQ(State(), GameStates::PLAYING);
    const int changesBefore = stateChanges;
    Touch();
    FramesToNextBurst();
    EXPECT_EQ(HandedOut(), 5) << "the rest of the burst is still placed";
    // Pieces four and five are placed but not counted, so the sum stops at the price.
    EXPECT_EQ(money->MoneySpent(), 3);
    EXPECT_EQ(Label::Get(money->cashSpentInfo), "$3.00/$3");
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(stateChanges - changesBefore, 1);
    EXPECT_TRUE(controller->IsCompleted());
    EXPECT_FALSE(spawner->CanSpawn());
    EXPECT_FALSE(points->canGivePoint);
    // The finger is still down for this second, so only the win holds the bursts back.
    engine.StepFrames(64, Frame);
    EXPECT_EQ(HandedOut(), 5) << "no burst after the win";
    EXPECT_EQ(stateChanges - changesBefore, 1);
    EXPECT_EQ(std::count(Triggers().begin(), Triggers().end(), "drag"), 1);
}
