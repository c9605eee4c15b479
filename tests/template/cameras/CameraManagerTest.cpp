/*
 * Checks the camera manager from two sides. State changes, requested from the game or set
 * directly, go out through the static OnCameraStateChange and must put each rig on the matching
 * row of its table. Finger input goes through CameraInput, which chooses between panning, pinching
 * and ignoring by finger count, previous count and camera type. The event list and
 * GlobalVariables::GameData outlive a single test, so a test that adds to them must undo it before
 * it ends.
 */
#include "CameraFixture.h"

#include "engine/core/Log.h"
#include "support/ScreenSize.h"
#include "template/save_load/GlobalVariables.h"

using engine::TouchPhase;
using engine::Vector3;

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

TEST_F(CameraFixture, GameStatesBecomeCameraStatesAndPauseOrSettingsAnnounceNothing) {
    std::vector<CameraState> heard;
    // The handler writes to a local vector, so it has to be unsubscribed before this test returns;
    // the event is static and would otherwise call into a dead object.
    int id =
        CameraManager::OnCameraStateChange.Subscribe([&](CameraState s) { heard.push_back(s); });
    Frame();
    EXPECT_EQ(manager->CameraState(), CameraState::MainMenu);
    EXPECT_EQ(rigA->target.Get(), &target->transform());

    const std::pair<GameStates, CameraState> table[] = {
        {GameStates::PLAYING, CameraState::Running},
        {GameStates::FINAL_MOMENTUM, CameraState::FinalMomentum},
        {GameStates::LEVEL_COMPLETE, CameraState::Complete},
        {GameStates::LEVEL_FAIL, CameraState::Fail},
        {GameStates::MAIN_MENU, CameraState::MainMenu},
    };
    for (auto [game, camera] : table) {
        // Clearing before each request makes the comparison below prove exactly one announcement
        // per game state, not merely that the right one was among them.
        heard.clear();
        Request(game);
        EXPECT_EQ(manager->CameraState(), camera);
        EXPECT_EQ(heard, std::vector<CameraState>{camera});
        EXPECT_EQ(rigA->cameraState.get(), Row(rigA, static_cast<int>(camera)));
    }

    // The table ended in MAIN_MENU, so the game goes back to PLAYING first. Pause and settings
    // must then leave Running, row 1, in place.
    Request(GameStates::PLAYING);
    heard.clear();
    Request(GameStates::PAUSE);
    Request(GameStates::SETTINGS);
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(manager->CameraState(), CameraState::Running);
    EXPECT_EQ(rigA->cameraState.get(), Row(rigA, 1));
    // Resuming announces Running again although the camera state never left it.
    Request(GameStates::PLAYING);
    EXPECT_EQ(heard, std::vector<CameraState>{CameraState::Running});
    CameraManager::OnCameraStateChange.Unsubscribe(id);
}

TEST_F(CameraFixture, OneAnnouncementSwitchesBothRigsToTheirOwnRowEvenWhenUnchanged) {
    Frame();
    EXPECT_EQ(rigA->cameraState.get(), Row(rigA, 0));
    EXPECT_EQ(rigB->cameraState.get(), Row(rigB, 0));
    manager->SetCameraState(CameraState::Complete);
    EXPECT_EQ(rigA->cameraState.get(), Row(rigA, 3));
    EXPECT_EQ(rigB->cameraState.get(), Row(rigB, 3));

    // Same value again: every subscriber hears it and switches back to the row.
    rigA->cameraState = nullptr;
    manager->SetCameraState(CameraState::Complete);
    EXPECT_EQ(rigA->cameraState.get(), Row(rigA, 3));

    // No row for PlayerZoomed in a five-row table: the rigs keep their behaviour.
    manager->SetCameraState(CameraState::PlayerZoomed);
    EXPECT_EQ(rigB->cameraState.get(), Row(rigB, 3));
}

TEST_F(CameraFixture, RigRunsItsBehaviourInItsChosenPhaseOnly) {
    rigA->updateType = SmoothCamera::UpdateType::PhysicsStep;
    rigB->updateType = SmoothCamera::UpdateType::AfterFrame;
    Frame();
    // The cast holds because Rig fills its tables with MarkerBehaviour and nothing else.
    auto* a = static_cast<MarkerBehaviour*>(Row(rigA, 0));
    auto* b = static_cast<MarkerBehaviour*>(Row(rigB, 0));
    // The first frame may already have recorded steps, which would upset the counts below.
    a->steps.clear();
    b->steps.clear();
    // 0.05 s holds two steps of 0.02 s with 0.01 s over, so a third step fits when the first frame
    // left at least 0.01 s unused. The AfterFrame rig gets the whole 0.05 s once.
    engine.Step(0.05f); // two fixed steps and one frame
    // Two or three fixed steps, depending on the time left over from the first frame.
    ASSERT_GE(a->steps.size(), 2u);
    for (float step : a->steps)
        EXPECT_FLOAT_EQ(step, 0.02f);
    EXPECT_EQ(b->steps, std::vector<float>{0.05f});
}

TEST_F(CameraFixture, DestroyedRigLeavesTheAnnouncementList) {
    Frame();
    // Taken after a frame, when the rigs have started and are on the list.
    const size_t before = CameraManager::OnCameraStateChange.Count();
    engine::DestroyImmediate(&rigB->gameObject());
    EXPECT_EQ(CameraManager::OnCameraStateChange.Count(), before - 1);
    // Announcing after the destruction shows that the remaining rig is still served.
    manager->SetCameraState(CameraState::Fail);
    EXPECT_EQ(rigA->cameraState.get(), Row(rigA, 4));
}

TEST_F(CameraFixture, RigWithoutTaggedTargetOrTableReportsIt) {
    engine::LogCapture log;
    auto* lost = Rig("Lost", 0);
    // Replaces the tag set by Rig before the first frame, when the lookup by tag takes place.
    lost->targetTag = "Nobody";
    Frame();
    EXPECT_EQ(lost->target.Get(), nullptr);
    EXPECT_EQ(lost->cameraState, nullptr);
    EXPECT_TRUE(log.Contains("no object tagged \"Nobody\""));
    EXPECT_TRUE(log.Contains("empty behaviour table"));
    manager->SetCameraState(CameraState::Running); // no row: nothing happens
    Frame();
    EXPECT_EQ(lost->cameraState, nullptr);
}

TEST_F(CameraFixture, ManagerAppliesTheStoredCameraValuesBeforeItsFirstFrame) {
    int applied = 0;
    // Has to be set before the first frame, since the manager calls it while starting.
    manager->CameraSettings = [&] { ++applied; };
    Frame();
    EXPECT_EQ(applied, 1);
}

TEST_F(CameraFixture, ActivateDeactivateSwitchesSetUpsOnlyAsConfigured) {
    manager->CameraType = CameraManager::CameraTypes::FREE_CAMERA;
    Frame();
    // The request does not match the configured type, so both set-ups stay active as the fixture
    // left them. Only a request equal to CameraType turns one on and the other off.
    manager->ActivateDeactivateCamera(CameraManager::CameraTypes::TARGET_CAMERA);
    EXPECT_TRUE(manager->FreeCamera->ActiveSelf());
    EXPECT_TRUE(manager->TargetCamera->ActiveSelf());
    manager->ActivateDeactivateCamera(CameraManager::CameraTypes::FREE_CAMERA);
    EXPECT_TRUE(manager->FreeCamera->ActiveSelf());
    EXPECT_FALSE(manager->TargetCamera->ActiveSelf());

    manager->CameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    manager->ActivateDeactivateCamera(CameraManager::CameraTypes::TARGET_CAMERA);
    EXPECT_FALSE(manager->FreeCamera->ActiveSelf());
    EXPECT_TRUE(manager->TargetCamera->ActiveSelf());
}

// Fingers are fed between frames; CameraInput reads the frame's snapshot.
struct CameraInputFixture : CameraFixture {
    engine::Input& In() { return engine.GetInput(); }
    void Down(int id, engine::Vector2 p) { In().FeedFingerDown(id, p); }
    void Move(int id, engine::Vector2 p) { In().FeedFingerMove(id, p); }
    // The type is set before the first frame. Zoom starts at 0.5, midway, so a step in either
    // direction shows; automatic feeding stays off, which lets tests call CameraInput themselves.
    void SetUp() override {
        CameraFixture::SetUp();
        manager->CameraType = CameraManager::CameraTypes::FREE_CAMERA;
        Frame();
        follow->Zoom(0.5f);
    }
};

TEST_F(CameraInputFixture, PinchAfterOneFingerStartsWithBeganWhateverPhaseIsPassed) {
    enginetest::ScreenSize screen(1000, 2000);
    Down(0, {100, 100});
    Frame();
    manager->CameraInput(TouchPhase::Moved, {}, false);
    EXPECT_EQ(manager->PreviousTouchCount(), 1);

    // Cleared by hand so that the check below can only pass if the new pinch sets it again.
    follow->SetIsFirstPinch(false);
    Down(1, {200, 100}); // spacing 100
    Frame();
    // Moved is passed, but the previous count was 1, so the manager treats this as the start of a
    // pinch. Carrying on instead would measure against a spacing that was never recorded.
    manager->CameraInput(TouchPhase::Moved, {}, false);
    EXPECT_TRUE(follow->IsFirstPinch()); // began afresh, nothing zoomed
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0.5f);

    Move(1, {400, 100}); // spacing 300: (100 - 300) * 4 / 2000
    Frame();
    manager->CameraInput(TouchPhase::Moved, {}, false);
    EXPECT_NEAR(parent->PinchResultValue(), -0.4f, 1e-6f);
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.1f, 1e-6f);

    // A third finger: the call right after a two-finger one still passes the
    // phase on; from then on the previous count is 3, never exactly 2, so
    // every step begins afresh and the zoom stays.
    follow->Zoom(0.5f);
    Down(2, {900, 900});
    Frame();
    // The first two fingers have not moved, so the spacing is still 300 and the step is (300 -
    // 300) * 4 / 2000 = 0.
    manager->CameraInput(TouchPhase::Stationary, {}, false);
    EXPECT_NEAR(parent->PinchResultValue(), 0.0f, 1e-6f);
    for (int i = 0; i < 2; ++i) {
        Move(1, {600 + 100.0f * i, 100});
        Frame();
        manager->CameraInput(TouchPhase::Moved, {}, false);
        EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0.5f);
        EXPECT_TRUE(follow->IsFirstPinch());
    }
}

// A pinch ends in the frame one of its fingers lifts or is cancelled, even
// when the other moves in that frame: the zoom stays where the pinch left it.
TEST_F(CameraInputFixture, PinchEndsWhenAFingerLiftsOrIsCancelled) {
    enginetest::ScreenSize screen(1000, 2000);
    GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
    manager->FeedFreeCameraFromTouches = true;
    for (bool canceled : {false, true}) {
        SCOPED_TRACE(canceled ? "cancelled" : "lifted");
        Down(0, {600, 1000});
        Down(1, {600, 1200});
        Frame();
        Move(1, {600, 1400});
        Frame();
        // Read back rather than written as a number because the second round starts from the zoom
        // the first one left. In the first round the spacing goes from 200 to 400, a step of -0.4,
        // which takes 0.5 to 0.1.
        const float zoom = follow->ZoomOutCurrentValue;
        // Were the pinch still running, this move would widen the spacing from 400 to 700 and zoom
        // by a further -0.6.
        Move(0, {600, 700});
        In().FeedFingerUp(1, {600, 1400}, canceled);
        Frame();
        EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, zoom);
        In().FeedFingerUp(0, {600, 700});
        Frame();
        Frame();
    }
    GlobalVariables::GameData.reset();
}

TEST_F(CameraInputFixture, TargetCameraForwardsNothingAndKeepsThePreviousCount) {
    Down(0, {10, 10});
    Frame();
    manager->CameraInput(TouchPhase::Began, {}, false);
    // Asserted first, so the 1 seen at the end is known to come from the free camera call and not
    // from a count that was never set.
    ASSERT_EQ(manager->PreviousTouchCount(), 1);
    manager->CameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    Down(1, {100, 10});
    Frame();
    // Two fingers are down and the zoom flag is set, yet neither has an effect while the target
    // camera is configured.
    manager->CameraInput(TouchPhase::Moved, {}, true);
    EXPECT_EQ(manager->PreviousTouchCount(), 1);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0.5f);
}

TEST_F(CameraInputFixture, ZoomInputWithOneFingerTogglesTheZoom) {
    Down(0, {10, 10});
    Frame();
    manager->CameraInput(TouchPhase::Began, {}, true);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1.0f); // 0.5 zooms fully out
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 20.0f);
}

TEST_F(CameraInputFixture, ContentSwitchFeedsTheFreeCameraFromRealTouches) {
    enginetest::ScreenSize screen(1000, 2000);
    GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
    engine::Transform& rig = parent->transform();
    rig.SetPosition(Vector3(0));

    // Off by default: a drag does nothing.
    In().FeedPrimaryDown({500, 1000});
    Frame();
    In().FeedPrimaryMove({600, 1000});
    Frame();
    EXPECT_EQ(rig.Position(), Vector3(0));
    // The finger is lifted before feeding is switched on, so the next press is a fresh Began that
    // records its own reference position.
    In().FeedPrimaryUp({600, 1000});
    Frame();

    manager->FeedFreeCameraFromTouches = true;
    In().FeedPrimaryDown({500, 1000});
    Frame(); // Began: reference position, move factor Lerp(10, 50, 0.5) = 30
    In().FeedPrimaryMove({600, 1000});
    Frame(); // 100 px of a 1000 px width: 3 units against the drag
    EXPECT_NEAR(rig.Position().x, -3, 1e-4f);

    // A second finger starts a pinch; spreading it zooms in.
    In().FeedFingerDown(1, {600, 1200});
    Frame();
    EXPECT_TRUE(follow->IsFirstPinch());
    In().FeedFingerMove(1, {600, 1400}); // spacing 200 -> 400: step -0.4
    Frame();
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.1f, 1e-5f);
    // The pinch changes the zoom only; the position reached by the earlier drag stays.
    EXPECT_NEAR(rig.Position().x, -3, 1e-4f);

    // Not for the target camera.
    manager->CameraType = CameraManager::CameraTypes::TARGET_CAMERA;
    // Lifting the second finger leaves one dragging finger, the case that moved the rig above, so
    // only the camera type can be what holds it still.
    In().FeedFingerUp(1, {600, 1400});
    Frame();
    In().FeedPrimaryMove({900, 1000});
    Frame();
    EXPECT_NEAR(rig.Position().x, -3, 1e-4f);
    GlobalVariables::GameData.reset();
}
