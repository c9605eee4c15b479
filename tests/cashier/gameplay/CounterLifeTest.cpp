/*
 * Checks the moving parts around the counter: reaction timing, the dragged hand with its camera
 * and spawner, the hint hand, shop switching, price bands and the reader's place on screen. Tests
 * that need a whole level use LevelFixture; the others build a bare engine and add just the
 * components they need. Time passes only when a test steps the engine, so the outcome depends on
 * frame counts and seeds, not on the clock. Where a component's start-up must see its fields, the
 * object is switched off, filled in and switched on again before the first step.
 */
#include "LevelFixture.h"

#include "cashier/gameplay/AdjustWithCam.h"
#include "cashier/gameplay/CamPositions.h"
#include "cashier/gameplay/DragHand.h"
#include "cashier/gameplay/EnvirnomentManager.h"
#include "cashier/gameplay/HandAnim.h"
#include "cashier/gameplay/ProductPriceHandler.h"
#include "cashier/gameplay/Spawner.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSettings.h"
#include "support/ScreenSize.h"
#include "support/TempDataDir.h"

#include <set>

// Measures one waiting period by counting frames up to the first reaction, then replays exactly
// that many frames with a finger down. The two outcomes, "sad" and "happy", show that the touch is
// looked at when the wait runs out and not when it begins.
TEST_F(LevelFixture, CashierReactsWithTheFingerSeenWhenTheWaitEnds) {
    engine.GetRandom().Seed(7);
    // Restarting after seeding makes the period come from the seeded generator; the wait already
    // running would have been drawn before it.
    cashier->StopShowingReactions();
    cashier->StartShowingReactions();
    int frames = 0;
    // Six seconds of frames outlast the longest period of five, so a reaction that never comes
    // ends in a failed assertion instead of an endless loop.
    while (Triggers().empty() && frames < 64 * 6) {
        engine.Step(Frame);
        ++frames;
    }
    ASSERT_EQ(Triggers().size(), 1u);
    EXPECT_EQ(Triggers()[0], "sad");
    const float period = frames * Frame;
    EXPECT_TRUE(period > 2.9f && period < 5.1f) << period;
    // The same period again, with a finger down at its end.
    Touch();
    engine.StepFrames(frames, Frame);
    ASSERT_EQ(Triggers().size(), 2u);
    EXPECT_EQ(Triggers()[1], "happy");
    cashier->StopShowingReactions();
    // Again longer than any period, so a reaction left pending would have shown up by now.
    engine.StepFrames(64 * 6, Frame);
    EXPECT_EQ(Triggers().size(), 2u) << "stopping cancels the pending reaction";
}

// Follows one hand position through its consequences: the hand is clamped, the spawner is placed
// from the clamped position, and the camera gets a sideways target that it approaches in later
// steps.
TEST(DragHand, ClampsTheHandSlidesTheCameraAndCarriesTheSpawner) {
    engine::Engine e;
    auto* camObject = engine::CreateObject("Cam");
    auto* cam = camObject->AddComponent<CamPositions>();
    cam->moveSpeed = 1;
    auto* spawnerNode = engine::CreateObject("Spawner");
    auto* spawner = spawnerNode->AddComponent<Spawner>();
    auto* handObject = engine::CreateObject("Hand");
    handObject->SetActive(false);
    auto* hand = handObject->AddComponent<DragHand>();
    hand->minX = -1, hand->maxX = 1, hand->minY = 0, hand->maxY = 2, hand->z = 3;
    hand->spawner = spawner;
    hand->spawnerOffset = {0, -0.5f, 0};
    hand->noteSpawnerOffset = {0, -0.5f, -0.25f};
    hand->cam = cam;
    handObject->SetActive(true);
    e.Step(0.1f);

    // Beyond both upper limits and at the wrong depth: x 1.5 becomes 1, y 5 becomes 2 and z is
    // forced to 3. The spawner then sits at 2 - 0.5 = 1.5 in height, which shows that its offset
    // is added after clamping.
    handObject->transform().SetLocalPosition({1.5f, 5, 0});
    e.Step(0.1f);
    EXPECT_EQ(handObject->transform().LocalPosition(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(spawnerNode->transform().LocalPosition(), engine::Vector3(1, 1.5f, 3));
    EXPECT_EQ(cam->XVal(), 0.2f);
    // The target of 0.2 was set during the previous step; one step of 0.1 s at speed 1 covers 0.1
    // of it.
    e.Step(0.1f);
    EXPECT_FLOAT_EQ(camObject->transform().LocalPosition().x, 0.1f) << "at moveSpeed";

    // The hand's rest x is 0 here. The camera target returns to 0 only when the hand is nearer
    // than 0.05, so 0.05 itself still holds 0.2 while 0.04 releases it.
    handObject->transform().SetLocalPosition({0.05f, 1, 3});
    e.Step(0.1f);
    EXPECT_EQ(cam->XVal(), 0.2f) << "0.05 from rest keeps the target";
    handObject->transform().SetLocalPosition({0.04f, 1, 3});
    e.Step(0.1f);
    EXPECT_EQ(cam->XVal(), 0);

    spawner->SetType(MoneyType::dollar); // notes leave from their own place under the hand
    e.Step(0.1f);
    // From the hand at (0.04, 1, 3) the note offset gives 1 - 0.5 = 0.5 and 3 - 0.25 = 2.75; the
    // ordinary offset would have left z at 3.
    EXPECT_EQ(spawnerNode->transform().LocalPosition(), engine::Vector3(0.04f, 0.5f, 2.75f));
}

TEST(HandAnim, SlidesBackAndForthUntilHidden) {
    engine::Engine e;
    auto* o = engine::CreateObject("Hint");
    o->SetActive(false);
    auto* hint = o->AddComponent<HandAnim>();
    hint->startX = 0;
    hint->endX = 1;
    o->SetActive(true);
    // A power of two is exact in floating point, so 32 frames add up to exactly 0.5 s and the
    // checks fall right on the phase boundaries.
    constexpr float f = 1.0f / 64;
    e.StepFrames(32, f); // the 0.5 s pause
    EXPECT_EQ(o->transform().LocalPosition().x, 0);
    // Half a second into the slide, about halfway from 0 to 1. The slide is over by 1.5 s, so the
    // next check, at 2 s, finds the hand resting at the end before it turns back.
    e.StepFrames(32, f);
    EXPECT_NEAR(o->transform().LocalPosition().x, 0.5f, 0.05f);
    e.StepFrames(64, f);
    EXPECT_EQ(o->transform().LocalPosition().x, 1) << "at the end, pausing";
    e.StepFrames(64, f);
    const float x = o->transform().LocalPosition().x;
    EXPECT_LT(x, 1);
    // Hiding switches the object off where it stands; x is neither reset to the start nor moved on
    // to the end.
    hint->HideAnim();
    EXPECT_FALSE(o->ActiveSelf());
    EXPECT_EQ(o->transform().LocalPosition().x, x);
}

TEST(EnvirnomentManager, ActivatesTheLevelsEnvironmentAndItsFog) {
    engine::Engine e;
    auto* manager = engine::CreateObject("Envs")->AddComponent<EnvirnomentManager>();
    auto* a = engine::CreateObject("A");
    auto* b = engine::CreateObject("B");
    EnvirnomentManager::Env foggy{b, EnvirnomentType::Env2, true, {1, 0, 0, 1}, 5, 40};
    manager->envirnoments = {{a, EnvirnomentType::Env1, false, {}, 0, 0}, foggy};
    manager->Init(EnvirnomentType::Env2);
    // A reference to the live settings, so the checks after the second Init see its changes
    // without fetching them again.
    auto& fog = engine::RenderSettings::Current();
    EXPECT_FALSE(a->ActiveSelf());
    EXPECT_TRUE(b->ActiveSelf());
    EXPECT_TRUE(fog.fog);
    EXPECT_EQ(fog.fogColor, engine::Color(1, 0, 0, 1));
    EXPECT_EQ(fog.fogStartDistance, 5);
    EXPECT_EQ(fog.fogEndDistance, 40);
    // The first shop's entry has fog off and distances of 0. The end distance staying at 40 shows
    // that an entry without fog changes the switch and does not copy its distances.
    manager->Init(EnvirnomentType::Env1);
    EXPECT_TRUE(a->ActiveSelf());
    EXPECT_FALSE(b->ActiveSelf());
    EXPECT_FALSE(fog.fog);
    EXPECT_EQ(fog.fogEndDistance, 40) << "switching off leaves the distances";
}

TEST(ProductPriceHandler, BandsLiveInPreferencesAndDrawTens) {
    // Declared before the engine so that it outlives it: preferences written during the test go to
    // this directory.
    TempDataDir dir;
    engine::Engine e;
    auto* prices = engine::CreateObject("Prices")->AddComponent<ProductPriceHandler>();
    prices->OnCheapMinChange(75);
    EXPECT_EQ(engine::Preferences::Shared().GetInt("cheapMinPrice"), 75);
    prices->Reset();
    EXPECT_EQ(prices->cheapMinPrice, 70);
    EXPECT_EQ(prices->cheapMaxPrice, 150);
    EXPECT_EQ(prices->midMinPrice, 1000);
    EXPECT_EQ(prices->midMaxPrice, 2000);
    EXPECT_EQ(prices->expensiveMinPrice, 3000);
    EXPECT_EQ(prices->expensiveMaxPrice, 6000);
    // Prices are multiples of ten with the upper bound left out: the band 70 to 150 yields 70 up
    // to 140, and 3000 to 6000 yields up to 5990.
    e.GetRandom().Seed(3);
    for (int i = 0; i < 200; ++i) {
        const int cheap = prices->GetPrice(ProductType::cheap);
        EXPECT_TRUE(cheap >= 70 && cheap <= 140 && cheap % 10 == 0) << cheap;
        const int expensive = prices->GetPrice(ProductType::expensive);
        EXPECT_TRUE(expensive >= 3000 && expensive <= 5990 && expensive % 10 == 0) << expensive;
    }
    // A type value that is neither cheap nor expensive draws nothing and gives a price of 0.
    EXPECT_EQ(prices->GetPrice(static_cast<ProductType>(2)), 0);
}

// Puts rival components below one root and works out from their later behaviour which ones the
// manager handed to the controller. The search takes the first spawner and camera even when
// inactive, but skips an inactive hint hand.
TEST(EnvirnomentManager, FindsSpawnerAndCameraEvenInactiveButOnlyAnActiveHintHand) {
    engine::Engine e;
    auto* controller = engine::CreateObject("GameController")->AddComponent<GameController>();
    auto* manager = engine::CreateObject("Envs")->AddComponent<EnvirnomentManager>();
    auto* root = engine::CreateObject("Env1");
    auto child = [&](const char* name, bool active) {
        auto* o = engine::CreateObject(name, &root->transform());
        o->SetActive(active);
        return o;
    };
    // Scene order puts an inactive one first where inactive ones count, and an
    // inactive hand before the active one.
    Spawner* spawner = child("Spawner", false)->AddComponent<Spawner>();
    CamPositions* cam = child("Cam", false)->AddComponent<CamPositions>();
    auto* sleepingHint = child("OldHint", false);
    sleepingHint->AddComponent<HandAnim>();
    auto* decoys = child("Decoys", true);
    Spawner* decoySpawner = decoys->AddComponent<Spawner>();
    CamPositions* decoyCam = decoys->AddComponent<CamPositions>();
    auto* hint = child("Hint", true);
    hint->AddComponent<HandAnim>();
    auto* elsewhere = engine::CreateObject("OtherEnv"); // not below the root
    elsewhere->AddComponent<HandAnim>();
    manager->envirnoments = {{root, EnvirnomentType::Env1, false, {}, 0, 0}};
    cam->tableFocus.pos = {0, 1, -2};
    manager->Init(EnvirnomentType::Env1);
    manager->InitGameController(nullptr);

    // The value reaches only the spawner that was found: its idle amount becomes 5 while the
    // decoy's stays at 1.
    controller->SetSpawnValue(10);
    EXPECT_EQ(spawner->spawnAtIdle(), 5);
    EXPECT_EQ(decoySpawner->spawnAtIdle(), 1);
    // The chosen camera has to be active to glide. The decoy gets a far-off table view, so
    // focusing it by mistake would visibly move it from the origin.
    cam->gameObject().SetActive(true);
    decoyCam->tableFocus.pos = {9, 9, 9};
    controller->OnProductSelected(10);
    EXPECT_TRUE(spawner->gameObject().ActiveSelf());
    EXPECT_FALSE(hint->ActiveSelf()) << "the active hand was the one hidden";
    EXPECT_TRUE(elsewhere->ActiveSelf());
    // A little more than the one second the glide to the table takes.
    e.StepSeconds(1.1, 1.0f / 60);
    EXPECT_EQ(cam->transform().LocalPosition(), engine::Vector3(0, 1, -2));
    EXPECT_EQ(decoyCam->transform().LocalPosition(), engine::Vector3(0, 0, 0));
}

TEST(ProductPriceHandler, ABandSetOnceIsReadByTheNextComponentAndTheNextRun) {
    TempDataDir dir;
    {
        // The inner scope ends the first engine before the second one starts, so the bounds have
        // to come back through the preferences and not from a surviving component.
        engine::Engine e;
        auto* prices = engine::CreateObject("Prices")->AddComponent<ProductPriceHandler>();
        prices->OnMidMaxChange(1800);
        prices->OnExpensiveMinChange(3500);
    }
    engine::Engine e;
    auto* prices = engine::CreateObject("Prices")->AddComponent<ProductPriceHandler>();
    EXPECT_EQ(prices->midMaxPrice, 1800);
    EXPECT_EQ(prices->expensiveMinPrice, 3500);
    EXPECT_EQ(prices->cheapMinPrice, 70) << "untouched bounds keep their defaults";
    // What a new run of the application reads from the file.
    engine::Preferences stored(dir.Path() / "preferences.json");
    EXPECT_EQ(stored.GetInt("midMaxPrice"), 1800);
    EXPECT_EQ(stored.GetInt("expensiveMinPrice"), 3500);
}

TEST_F(LevelFixture, TheReactionPeriodIsThreeFourOrFiveSecondsDrawnOncePerStart) {
    std::set<int> periods;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        engine.GetRandom().Seed(seed);
        cashier->StopShowingReactions();
        cashier->StartShowingReactions();
        const size_t before = Triggers().size();
        std::vector<int> at; // frames from the start to each reaction
        // Sixteen seconds leave room for three periods of the longest kind, 15 s in all. A period
        // of four seconds, for example, records frames 256, 512 and 768.
        for (int f = 1; at.size() < 3 && f <= 64 * 16; ++f) {
            engine.Step(Frame);
            if (Triggers().size() > before + at.size()) at.push_back(f);
        }
        ASSERT_EQ(at.size(), 3u) << seed;
        const int first = at[0];
        EXPECT_EQ(at[1] - at[0], first) << "the same period again, seed " << seed;
        EXPECT_EQ(at[2] - at[1], first) << seed;
        EXPECT_EQ(first % 64, 0) << "whole seconds of 1/64 s frames, seed " << seed;
        periods.insert(first / 64);
    }
    // The twelve seeds together must draw all three lengths, so this also depends on how the
    // generator maps seeds to values.
    EXPECT_EQ(periods, (std::set<int>{3, 4, 5}));
}

// Takes a snapshot inside the level-complete broadcast, because afterwards the order can no longer
// be told. Listeners may rely on the payment being marked complete while the level is still
// running and the spawner still active; both end once the broadcast returns.
TEST_F(LevelFixture, WinningEntersLevelCompleteBeforeTheLevelIsEnded) {
    struct Seen {
        bool paymentComplete, levelEnded, spawning;
    };
    std::vector<Seen> seen;
    states->OnGameStateChangeLevelComplete.Subscribe([&] {
        seen.push_back({money->IsComplete(), controller->IsCompleted(), spawner->CanSpawn()});
    });
    StartPaying(1, 0, 1);
    Touch();
    FramesToNextBurst();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].paymentComplete) << "marked before the broadcast";
    EXPECT_FALSE(seen[0].levelEnded) << "ended after the broadcast";
    EXPECT_TRUE(seen[0].spawning);
    EXPECT_TRUE(controller->IsCompleted());
    EXPECT_FALSE(spawner->CanSpawn());
}

TEST(CamPositions, FocusOnTableGlidesToTheTableViewInOneSecond) {
    engine::Engine e;
    auto* cam = engine::CreateObject("Cam")->AddComponent<CamPositions>();
    cam->moveSpeed = 0; // no sideways slide
    cam->productFocus = {{5, 5, 5}, {0, 0, 0}};
    cam->tableFocus = {{1, 2, -4}, {30, 90, 0}};
    e.Step(1.0f / 64);
    cam->FocusOnTable();
    e.StepFrames(32, 1.0f / 64);
    // The glide starts from where the camera is, the origin, and not from the product view: y
    // climbs from 0 towards 2, whereas a start at 5 would keep it above 2 all the way.
    const engine::Vector3 half = cam->transform().LocalPosition();
    EXPECT_GT(half.y, 0.5f);
    EXPECT_LT(half.y, 2.0f) << "still on its way at 0.5 s";
    e.StepFrames(32, 1.0f / 64);
    EXPECT_EQ(cam->transform().LocalPosition(), engine::Vector3(1, 2, -4));
    // Angles are read back from the camera's rotation, hence a tolerance here and an exact
    // comparison for the position.
    const engine::Vector3 euler = cam->transform().LocalEulerAngles();
    EXPECT_NEAR(euler.x, 30, 0.01f);
    EXPECT_NEAR(euler.y, 90, 0.01f);
    EXPECT_NEAR(euler.z, 0, 0.01f);
}

TEST(DragHand, LeftAndLowerLimitsClampAndTheCameraHoldsItsTarget) {
    engine::Engine e;
    auto* cam = engine::CreateObject("Cam")->AddComponent<CamPositions>();
    auto* spawnerNode = engine::CreateObject("Spawner");
    auto* handObject = engine::CreateObject("Hand");
    handObject->SetActive(false);
    handObject->transform().SetLocalPosition({0.5f, 1, 3}); // its rest x is 0.5
    auto* hand = handObject->AddComponent<DragHand>();
    hand->minX = -1, hand->maxX = 1, hand->minY = 0, hand->maxY = 2, hand->z = 3;
    hand->spawner = spawnerNode->AddComponent<Spawner>();
    hand->spawnerOffset = {0, -0.5f, 0};
    hand->cam = cam;
    handObject->SetActive(true);
    e.Step(0.1f);
    // The rows run in order on the same hand and camera, so the target carries over: the third and
    // fourth rows expect the -0.2 set earlier, the fifth releases it to 0, and the last sets it
    // again. Reordering them would change the expected values.
    const struct {
        engine::Vector3 moved, kept;
        float camX;
    } rows[] = {
        {{-1.5f, -3, 9}, {-1, 0, 3}, -0.2f},   // both lower limits
        {{-1.0f, 0, 3}, {-1, 0, 3}, -0.2f},    // on the limit: nothing changes
        {{0.0f, 1, 3}, {0, 1, 3}, -0.2f},      // back inside, away from rest
        {{0.45f, 1, 3}, {0.45f, 1, 3}, -0.2f}, // exactly 0.05 from rest: still held
        {{0.46f, 1, 3}, {0.46f, 1, 3}, 0.0f},  // nearer than 0.05: back to the middle
        {{-2.0f, 1.5f, 3}, {-1, 1.5f, 3}, -0.2f},
    };
    for (const auto& r : rows) {
        handObject->transform().SetLocalPosition(r.moved);
        e.Step(0.1f);
        EXPECT_EQ(handObject->transform().LocalPosition(), r.kept) << r.moved.x;
        // Measured from the clamped position: the first row puts the spawner at (-1, -0.5, 3), not
        // below the -3 that was asked for.
        EXPECT_EQ(spawnerNode->transform().LocalPosition(), r.kept + hand->spawnerOffset);
        EXPECT_FLOAT_EQ(cam->XVal(), r.camX) << r.moved.x;
    }
}

TEST(AdjustWithCam, KeepsItsObjectJustInsideTheViewsLeftEdgeOnAnyScreen) {
    enginetest::ScreenSize phone(540, 960);
    engine::Engine e;
    auto* eye = engine::CreateObject("Eye");
    // Off the centre line, so placing the object by the view's width alone, without the camera's
    // own x, would miss the gap by 0.3.
    eye->transform().SetPosition({0.3f, 2, -2});
    auto* camera = eye->AddComponent<engine::Camera>();
    auto* kept = engine::CreateObject("Kept");
    kept->SetActive(false);
    // The x of 5 is only a starting value to be replaced; z of 1 against the camera's -2 gives a
    // depth of 3.
    kept->transform().SetPosition({5, 1, 1});
    kept->AddComponent<AdjustWithCam>()->cam = &eye->transform();
    kept->SetActive(true);
    // From the bottom-left corner of the view at the object's depth.
    auto gap = [&] {
        const engine::Vector3 p = kept->transform().Position();
        return p.x - camera->ViewportToWorldPoint({0, 0, p.z - eye->transform().Position().z}).x;
    };
    e.Step(1.0f / 60);
    EXPECT_NEAR(gap(), 0.45f, 1e-4f);
    EXPECT_EQ(kept->transform().Position().y, 1.0f);
    const float onPhone = kept->transform().Position().x;
    engine::Screen::SetSize(1920, 1080);
    e.Step(1.0f / 60);
    EXPECT_NEAR(gap(), 0.45f, 1e-4f);
    // The aspect goes from 0.56 to 1.78 at the same depth, which widens the view and moves its
    // left edge outwards; the object follows to keep its 0.45.
    EXPECT_LT(kept->transform().Position().x, onPhone - 0.5f) << "further left on a wide screen";
}
