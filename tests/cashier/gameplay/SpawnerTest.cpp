/*
 * Checks the spawner's bursts of money: their size and timing with and without a finger down, the
 * hand's place, the push given to notes, the rate shown and the end of a level. The fixture cases
 * prepare prefabs, hands and values first, then call StartPaying with the price, the money level
 * and the pieces of a touching burst. After that they touch or release and step the engine in
 * frames of 1/64 s, because the spawner works from its timer. Results are read from the pieces
 * handed out, the money spent and the labels.
 */
#include "LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

// Integer halving with a floor of one: 7 gives 3 and 5 gives 2, while 1, 0 and -3 are all raised
// to 1.
TEST(SpawnerIdleBurst, IsHalfTheTouchingBurstAndAtLeastOne) {
    engine::Engine e;
    auto* s = engine::CreateObject("Spawner")->AddComponent<Spawner>();
    const std::pair<int, int> rows[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 1},
                                        {3, 1},  {5, 2}, {7, 3}, {10, 5}};
    for (auto [hold, idle] : rows) {
        s->SetNoOfMoneyToSpawn(hold);
        EXPECT_EQ(s->spawnAtIdle(), idle) << hold;
    }
}

TEST_F(LevelFixture, CadenceWithAndWithoutTouch) {
    // A burst needs the timer to go past its interval. 0.5 s is exactly 32 frames, so it fires on
    // frame 33; 0.15 s is 9.6 frames and gives 10, 0.4 s is 25.6 and gives 26, 0.2 s is 12.8 and
    // gives 13. The idle rows hand out 7 / 2 = 3 pieces.
    struct Row {
        int moneyLevel;
        bool touching;
        int frames; // 1/64 s frames to the first burst past the interval
        int pieces;
    };
    // Coins: 0.5 s idle, 0.15 s touching; notes: 0.4 s and 0.2 s.
    const Row rows[] = {{0, false, 33, 3}, {0, true, 10, 7}, {18, false, 26, 3}, {18, true, 13, 7}};
    // The price is far beyond what these bursts pay, so the level cannot complete and stop the
    // spawner midway.
    StartPaying(1000000, 0, 7);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.moneyLevel * 10 + r.touching);
        money->SetMoneyIndex(r.moneyLevel);
        if (r.touching) Touch();
        FramesToNextBurst(); // line the timer up on a burst
        const int before = HandedOut();
        EXPECT_EQ(FramesToNextBurst(), r.frames);
        EXPECT_EQ(HandedOut() - before, r.pieces);
        if (r.touching) Release();
        // One frame for the release to be seen before the next row starts.
        engine.Step(Frame);
    }
}

TEST_F(LevelFixture, TouchSwitchesTheIntervalWithoutResettingTheTimer) {
    StartPaying(1000000, 0, 4);
    // Still short of the 0.5 s idle interval, so nothing is due until the finger comes down.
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
    Touch();
    // 40 frames are 0.625 s, about four touching intervals, so bursts fall due but have nothing to
    // place.
    engine.StepFrames(40, Frame);
    EXPECT_EQ(HandedOut(), 0);
    EXPECT_EQ(SoftTicks(), 0);
}

TEST_F(LevelFixture, SwitchToNotesMovesTheHandInWorldCoordinates) {
    auto* coinHand = engine::CreateObject("CoinHand");
    auto* dollarHand = engine::CreateObject("DollarHand");
    spawner->coinHand = coinHand;
    spawner->dollarHand = dollarHand;
    // The shifted parent makes local and world positions differ. The coin hand's place is checked
    // as a local position, the dollar hand's as a world position; mixing them up would be 10 off
    // in x.
    spawner->transform().Parent()->SetLocalPosition({10, 0, 0});
    spawner->coinHandPos = {1, 2, 3};
    spawner->dollarHandPos = {4, 5, 6};
    // Level 17 still pays in coins and 18 already in notes, so the next SetMoneyIndex crosses the
    // border.
    StartPaying(1000000, 17);
    EXPECT_TRUE(coinHand->ActiveSelf());
    EXPECT_FALSE(dollarHand->ActiveSelf());
    EXPECT_EQ(spawner->transform().LocalPosition(), engine::Vector3(1, 2, 3));
    money->SetMoneyIndex(18);
    EXPECT_FALSE(coinHand->ActiveSelf());
    EXPECT_TRUE(dollarHand->ActiveSelf());
    EXPECT_EQ(spawner->transform().Position(), engine::Vector3(4, 5, 6));
    EXPECT_EQ(spawner->MinWaitTime(), 0.2f);
    EXPECT_EQ(spawner->MaxWaitTime(), 0.4f);
}

TEST_F(LevelFixture, FigureMovesTowardItsTargetAtOnePerSecond) {
    money->moneyVal[0] = 0.05f;
    StartPaying(1000000, 0, 4);
    // One second is ample for the figure to settle: at one per second, 0.1 is covered in 7 frames.
    // Idle bursts have 4 / 2 = 2 pieces.
    engine.StepFrames(64, Frame);
    EXPECT_FLOAT_EQ(spawner->MoneyPerSec(), 0.1f); // 0.05 × 1 × 2
    Touch();
    engine.Step(Frame);
    // A single frame moves the figure by 1/64, not straight to its new target of 0.4.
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
    // The two pieces placed after the winning one add nothing to the sum.
    EXPECT_EQ(money->MoneySpent(), 3);
    EXPECT_EQ(Label::Get(money->cashSpentInfo), "$3.00/$3");
    EXPECT_EQ(State(), GameStates::LEVEL_COMPLETE);
    EXPECT_EQ(stateChanges - changesBefore, 1);
    EXPECT_TRUE(controller->IsCompleted());
    EXPECT_FALSE(spawner->CanSpawn());
    EXPECT_FALSE(points->canGivePoint);
    // The finger is still down, so a spawner left running would burst about six times in this
    // second.
    engine.StepFrames(64, Frame);
    EXPECT_EQ(HandedOut(), 5) << "no burst after the win";
    EXPECT_EQ(stateChanges - changesBefore, 1);
    EXPECT_EQ(std::count(Triggers().begin(), Triggers().end(), "drag"), 1);
}

TEST_F(LevelFixture, NotesArePushedForwardAndUpAndLoseTheirBodyAfterSixAndAHalfRealSeconds) {
    auto* note = pool->dollarPrefab.Get();
    note->AddComponent<engine::BoxCollider>(engine::Vector3(0.15f, 0.01f, 0.07f));
    auto* templateBody = note->AddComponent<engine::Rigidbody>();
    // Without gravity the velocity measured below comes from the push alone.
    templateBody->SetUseGravity(false);
    templateBody->SetMass(1);
    StartPaying(1000000, 18, 1);
    Touch();
    FramesToNextBurst();
    ASSERT_EQ(HandedOut(), 1);
    engine::Object* piece = &pool->transform().GetChild(1)->gameObject();
    auto* body = piece->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Three frames are about 0.047 s and cover two physics steps of 0.02 s. The speed stays at 90
    // × 0.02 / 1 = 1.8 because the push acts for one step.
    engine.StepFrames(3, Frame);
    // forward × 90 and up × 90 for one 0.02 s step on 1 kg; the spawner is unrotated.
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-3f);
    EXPECT_NEAR(body->Velocity().y, 1.8f, 1e-3f);
    EXPECT_NEAR(body->Velocity().z, 1.8f, 1e-3f);
    const engine::Vector3 spin = body->AngularVelocity();
    EXPECT_GT(spin.x, 0.0f) << "turned about the spawner's right";
    EXPECT_NEAR(spin.y, 0.0f, 1e-4f);
    EXPECT_NEAR(spin.z, 0.0f, 1e-4f);
    Release();
    // Game time stands still from here, so the body can go only if its delay runs on real time.
    engine.Clock().timeScale = 0;
    engine.StepSeconds(6.3, Frame); // 6.35 s since the piece was placed
    EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr) << "still simulated";
    // Brings the total to about 6.55 s, just past the limit.
    engine.StepSeconds(0.2, Frame);
    EXPECT_EQ(piece->GetComponent<engine::Rigidbody>(), nullptr);
}

TEST_F(LevelFixture, KindOutsideTheFourKeepsTheModeAndItsPiecesGetNoPush) {
    auto* note = pool->dollarPrefab.Get(); // out-of-range kinds come from the notes
    note->AddComponent<engine::BoxCollider>(engine::Vector3(0.15f, 0.01f, 0.07f));
    note->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
    auto* coinHand = engine::CreateObject("CoinHand");
    auto* dollarHand = engine::CreateObject("DollarHand");
    spawner->coinHand = coinHand;
    spawner->dollarHand = dollarHand;
    spawner->coinHandPos = {1, 2, 3};
    StartPaying(1000000, 0, 1);
    // Moved off coinHandPos, so that any new placing of the hand by SetType would show.
    spawner->transform().SetLocalPosition({7, 7, 7});
    spawner->SetType(static_cast<MoneyType>(7));
    EXPECT_EQ(spawner->ItemToSpawn(), static_cast<MoneyType>(7));
    EXPECT_TRUE(coinHand->ActiveSelf());
    EXPECT_FALSE(dollarHand->ActiveSelf());
    EXPECT_EQ(spawner->transform().LocalPosition(), engine::Vector3(7, 7, 7));
    EXPECT_EQ(spawner->MinWaitTime(), 0.15f);
    EXPECT_EQ(spawner->MaxWaitTime(), 0.5f);
    Touch();
    FramesToNextBurst();
    ASSERT_EQ(HandedOut(), 1);
    EXPECT_EQ(money->MoneySpent(), 1.0f) << "placed and reported";
    engine::Object* piece = &pool->transform().GetChild(1)->gameObject();
    engine.StepFrames(3, Frame);
    auto* body = piece->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    // Gravity is off on the prefab, so an exact zero means no force or torque was applied.
    EXPECT_EQ(body->Velocity(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(body->AngularVelocity(), engine::Vector3(0, 0, 0));
    Release();
    // Longer than the 6.5 s after which a pushed note loses its body.
    engine.StepSeconds(7, Frame);
    EXPECT_NE(piece->GetComponent<engine::Rigidbody>(), nullptr) << "keeps its body";
}

TEST_F(LevelFixture, SpawnInfoShowsOneDecimalAndPerSecond) {
    const std::pair<float, const char*> rows[] = {
        {3, "3.0/sec"}, {0.4f, "0.4/sec"}, {0, "0.0/sec"}, {12, "12.0/sec"}};
    for (auto [value, text] : rows) {
        controller->SetSpawnInfo(value);
        EXPECT_EQ(Label::Get(controller->spawnInfo), text);
    }
}
