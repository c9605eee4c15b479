/*
 * Checks a camera rig in which a parent object pans and a child camera follows it and zooms. Each
 * case starts from a small scene, feeds pointer positions into the engine's input, steps a frame,
 * and calls the touch handlers directly instead of waiting for real touches. Drags reach the
 * parent through MoveWithTouch, while pinches and toggles enter through the parent and end up as
 * the child's zoom value, which in turn sets how far a drag pans. The save record and the pick
 * override are static, so they are set and cleared around every case.
 */
#include "engine/core/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "support/ScreenSize.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraParentController.h"
#include "template/cameras/CameraTuningFromScene.h"
#include "template/cameras/SimpleFollow.h"
#include "template/game_states/GameStateController.h"
#include "template/save_load/GlobalVariables.h"
#include "template/utility/PointerPick.h"

#include <gtest/gtest.h>

using engine::TouchPhase;
using engine::Vector3;
using Quorlan::GameStatesFactory::GameStateController;
using Quorlan::GameStatesFactory::GameStates;

namespace {

// Compares axis by axis, so a failure names the component that is off. The default tolerance of
// 1e-3 absorbs rounding from rotations and projections.
void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The free camera: a parent that pans, the camera below it following the
// parent, and a live save record with CameraMoveMin 10 and CameraMoveMax 50.
struct FreeCamera : ::testing::Test {
    // Declared before the engine, so the size is in place while the engine is constructed and is
    // released only after the engine is gone. The 1000 pixel width makes the drag arithmetic below
    // easy to follow.
    enginetest::ScreenSize screen{1000, 2000};
    engine::Engine e;
    CameraParentController* parent = nullptr;
    CameraFollow* follow = nullptr;

    void SetUp() override {
        // The pan range comes from this record, so it is in place before the rig is created and
        // stepped.
        GlobalVariables::GameData = std::make_shared<GameData>(CameraTuning{});
        auto* states = engine::CreateObject("States")->AddComponent<GameStateController>();
        states->GameStateData =
            std::make_shared<Quorlan::GameStatesFactory::GameStateDataScriptable>();
        auto* root = engine::CreateObject("FreeCamera");
        parent = root->AddComponent<CameraParentController>();
        follow = engine::CreateObject("Camera", &root->transform())->AddComponent<CameraFollow>();
        follow->Target = &root->transform();
        // One step before the case body, so a case begins with components that have already been
        // through a frame.
        Frame();
    }
    void TearDown() override {
        // Both calls clear static state. An installed picker captures locals of its case by
        // reference, so leaving it in place would let a later case call into a dead stack frame.
        GlobalVariables::GameData.reset();
        PointerPick::Override(nullptr);
    }
    void Frame() { e.Step(1.0f / 60.0f); }
    // MoveWithTouch receives only a phase, so the position has to come from the input. It is fed
    // first and the step follows, before any handler is called.
    void Pointer(engine::Vector2 p) {
        e.GetInput().FeedPointer(p);
        Frame();
    }
    // A drag by `delta` pixels in one step, from the screen centre.
    void Drag(engine::Vector2 delta) {
        // Began fixes the reference point and Moved pans by the distance from it, so the two
        // phases must come in this order with a pointer update before each.
        Pointer({500, 1000});
        parent->MoveWithTouch(TouchPhase::Began);
        Pointer(engine::Vector2(500, 1000) + delta);
        parent->MoveWithTouch(TouchPhase::Moved);
    }
    Vector3 Rig() const { return parent->transform().Position(); }
};

} // namespace

TEST_F(FreeCamera, ScreenWidthDragPansByTheMoveFactorOfTheZoomDistance) {
    struct Case {
        float zoom; // normalised, over a maximum of 20
        float expectedMove;
    };
    // The factor is interpolated between the two limits of the record: at zoom 0.5 it is 10 + 0.5
    // * (50 - 10) = 30.
    for (Case c : {Case{0, 10}, Case{1, 50}, Case{0.5f, 30}}) {
        SCOPED_TRACE(c.zoom);
        // The pan of the previous round is still in the transform, so each round has to start from
        // the origin again.
        parent->transform().SetPosition(Vector3(0));
        follow->Zoom(c.zoom);
        Drag({1000, 0});
        EXPECT_FLOAT_EQ(parent->MoveFactor(), c.expectedMove);
        // Against the drag, along the camera's right axis (world +x here).
        ExpectNear(Rig(), {-c.expectedMove, 0, 0});
    }
}

TEST_F(FreeCamera, VerticalDragShrinksWithThePitchOfTheCamera) {
    // No zoom is set here, so the factor is at its lower limit of 10.
    follow->Angles = {45, 0, 0};
    Frame(); // a fixed step turns the camera
    Drag({0, 1000});
    // The 1000 pixels equal one screen width, worth 10 units, and 45 degrees of pitch leaves 10 *
    // 0.7071 = 7.0711. The screen height of 2000 does not enter: dividing by it would give half as
    // much. Height y stays untouched.
    ExpectNear(Rig(), {0, 0, -7.0711f});
}

TEST_F(FreeCamera, PointerThatDidNotMoveKeepsTheReferencePosition) {
    Pointer({500, 1000});
    parent->MoveWithTouch(TouchPhase::Began);
    Pointer({500, 1000});
    parent->MoveWithTouch(TouchPhase::Stationary);
    ExpectNear(Rig(), Vector3(0));
    Pointer({600, 1000}); // measured from the Began position
    parent->MoveWithTouch(TouchPhase::Moved);
    // 100 of 1000 pixels at factor 10 make 1 unit, against the drag.
    ExpectNear(Rig(), {-1, 0, 0});
    parent->MoveWithTouch(TouchPhase::Ended);
    ExpectNear(Rig(), {-1, 0, 0});
}

TEST_F(FreeCamera, InSettingsTheDragDoesNotPanButThePinchStillZooms) {
    // Raises the event on the controller directly, as this scene has no state manager. The parent
    // hears it and sets its flag, which blocks panning only.
    GameStateController::Instance->InvokeOnGameStateChange(GameStates::SETTINGS);
    EXPECT_TRUE(parent->IsSettingsPanelEnable);
    Drag({1000, 0});
    ExpectNear(Rig(), Vector3(0));
    follow->Zoom(0.5f);
    parent->InputInterpretor({0, 0}, {100, 0}, TouchPhase::Began);
    parent->InputInterpretor({0, 0}, {300, 0}, TouchPhase::Moved);
    // Spreading from 100 to 300 pixels steps the zoom by -0.4, or 0.002 per pixel, so 0.5 becomes
    // 0.1.
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.1f, 1e-6f);

    GameStateController::Instance->InvokeOnGameStateChange(GameStates::PLAYING);
    EXPECT_FALSE(parent->IsSettingsPanelEnable);
}

TEST_F(FreeCamera, PinchSpreadingZoomsInAndClosingPastOneEntersTheMapView) {
    follow->Zoom(0.2f);
    // Began stores the spacing of 100 pixels that the next Moved is compared with, and marks the
    // pinch as first until that Moved arrives.
    parent->InputInterpretor({0, 0}, {100, 0}, TouchPhase::Began);
    EXPECT_TRUE(follow->IsFirstPinch());
    parent->InputInterpretor({0, 0}, {300, 0}, TouchPhase::Moved); // step -0.4
    EXPECT_NEAR(parent->PinchResultValue(), -0.4f, 1e-6f);
    // 0.2 - 0.4 would be -0.2, and the value is held at the lower end.
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0); // not below 0
    EXPECT_FALSE(follow->IsFirstPinch());

    // Closing by 300 px: +0.6 twice brings the value to 1.2, clamped to 1.
    parent->InputInterpretor({0, 0}, {0, 0}, TouchPhase::Moved);
    // No Began comes before this step, so the previous Moved must have stored its own spacing of
    // 300 for the difference to be 300 pixels.
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.6f, 1e-5f);
    // Puts the spacing back to 300 without zooming. The fingers were last at distance 0, so a
    // second closing needs a new start.
    parent->InputInterpretor({0, 0}, {300, 0}, TouchPhase::Began);
    parent->InputInterpretor({0, 0}, {0, 0}, TouchPhase::Moved);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 20);
    EXPECT_TRUE(follow->IsAtTheZoomOutMapView);
    // The next step below 1 clears the flag.
    parent->InputInterpretor({0, 0}, {100, 0}, TouchPhase::Began);
    parent->InputInterpretor({0, 0}, {150, 0}, TouchPhase::Moved);
    // 50 pixels of spreading take 0.1 off the full value of 1.
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.9f, 1e-5f);
    EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
    // Ended, and a reset spacing, change nothing.
    parent->InputInterpretor({0, 0}, {900, 0}, TouchPhase::Ended);
    parent->ResetThePreviousTouchesDistance();
    // After the reset there is no earlier spacing to compare with. Measured from the 150 pixels
    // seen before, this step would be -1.5 and drive the zoom down to 0.
    parent->InputInterpretor({0, 0}, {900, 0}, TouchPhase::Moved);
    EXPECT_NEAR(follow->ZoomOutCurrentValue, 0.9f, 1e-5f);
}

// The toggle decides by the current value: up to and including 0.5 it goes to the far end, above
// that to the near end. Distance and normalised value change together.
TEST_F(FreeCamera, ZoomToggleAtExactlyHalfZoomsOutAndAboveZoomsIn) {
    follow->Zoom(0.5f);
    parent->ZoomFull({});
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 20);
    EXPECT_FALSE(follow->IsAtTheZoomOutMapView); // the toggle does not set the map view
    follow->Zoom(0.51f);
    parent->ZoomFull({});
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 0);
}

TEST_F(FreeCamera, ToggleFromTheMapViewZoomsInOnTheTappedObject) {
    parent->transform().SetPosition({1, 7, 2});
    // All three offsets are nonzero, so the final position shows which of them are applied.
    follow->PositionOffset = {0.5f, 3, -4};
    parent->ZoomOutToMapView();
    ASSERT_TRUE(follow->IsAtTheZoomOutMapView);
    parent->ZoomFull({}); // nothing under the pointer
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 0);
    EXPECT_FALSE(follow->IsAtTheZoomOutMapView);
    ExpectNear(Rig(), {1, 7, 2});

    auto* shelf = engine::CreateObject("Shelf");
    shelf->transform().SetPosition({10, 20, 30});
    // Both start with values the pick cannot legitimately deliver here, so a picker that is never
    // called fails the checks.
    uint32_t maskSeen = 0;
    engine::Vector2 pointSeen{-1};
    PointerPick::Override([&](engine::Vector2 p, uint32_t mask) {
        pointSeen = p;
        maskSeen = mask;
        return shelf;
    });
    parent->LayerMask = 1u << 8;
    Pointer({123, 456});
    // The first toggle cleared the map view and left the zoom at 0. Without entering it again, the
    // next toggle would zoom out instead of picking an object.
    follow->ZoomOutToMapView();
    parent->ZoomFull({});
    EXPECT_EQ(maskSeen, 1u << 8);
    // The point comes from the input's pointer, not from the empty argument given to ZoomFull.
    EXPECT_EQ(pointSeen, engine::Vector2(123, 456));
    ExpectNear(Rig(), {10.5f, 7, 26}); // the object's x and z plus the offset, own height
}

// The map view starts at full zoom-out itself, not only past it.
TEST_F(FreeCamera, PinchToExactlyFullZoomOutEntersTheMapView) {
    // The value just below 1 comes first, so the flag is seen off before exactly 1 has to switch
    // it on.
    for (auto [value, mapView] : {std::pair{0.99f, false}, {1.0f, true}, {1.01f, true}}) {
        follow->ZoomPinch(value);
        EXPECT_EQ(follow->IsAtTheZoomOutMapView, mapView) << value;
    }
}

TEST_F(FreeCamera, ZoomOperationsMapOntoTheDistanceRange) {
    follow->Zoom(1.5f);
    EXPECT_FLOAT_EQ(follow->ZoomOutCurrentValue, 1);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 20);
    follow->SetCameraZoomMinValue(4);
    follow->Zoom(0.5f);
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 12); // Lerp(4, 20, 0.5)
    follow->ZoomPinch(0.1f);
    // Zoom interpolates between minimum and maximum, but a pinch multiplies by the maximum and
    // then clamps: 0.1 * 20 = 2 rises to 4, where interpolation would give 5.6.
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 4); // 0.1 * 20 clamped up to the minimum
    follow->SetCameraZoomMaxValue(30);
    // A new maximum leaves the current distance alone; it takes effect with the next zoom
    // operation, which then reaches 30.
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 4);
    parent->ZoomOutFull();
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 30);
    parent->ZoomInFull();
    EXPECT_FLOAT_EQ(follow->ZoomOutOffsetCurrent(), 4);
}

TEST_F(FreeCamera, SpeedOneLandsOnTheGoalEachStepAndZeroFreezesThePosition) {
    // Follow a fixed point so the parent does not drag the camera along.
    auto* point = engine::CreateObject("Point");
    point->transform().SetPosition({0, 0, 10});
    follow->Target = &point->transform();
    follow->PositionOffset = {0, 5, 0};
    follow->Zoom(0.5f); // pulled back 10 along the forward axis
    follow->Speed = 1;
    follow->SetOffsetAndAngle();
    // The goal is the target plus the offset, (0, 5, 10), minus 10 along the forward axis +z.
    // Speed 1 covers the whole way in a single call.
    ExpectNear(follow->transform().Position(), {0, 5, 0});

    follow->Speed = 0;
    // Speed scales only the move. The rotation is applied in full, so the camera faces +x while
    // its position stays put.
    follow->Angles = {0, 90, 0};
    follow->transform().SetPosition({1, 2, 3});
    follow->SetOffsetAndAngle();
    ExpectNear(follow->transform().Position(), {1, 2, 3});
    ExpectNear(follow->transform().Forward(), {1, 0, 0});

    follow->Speed = 0.5f;
    follow->SetOffsetAndAngleFromEditor(); // fifty steps: on its place to within 2^-50
    // With the yaw of 90 degrees the pull-back runs along x, so the goal is (-10, 5, 10).
    ExpectNear(follow->transform().Position(), Vector3(0, 5, 10) - Vector3(10, 0, 0));
}

TEST_F(FreeCamera, BoundsClampWorldXAndZOnly) {
    // The arguments are minimum and maximum x, then minimum and maximum z. Two opposite corners
    // exercise all four limits, and height 9 passes through.
    parent->SetMoveBoundry(-1, 1, -2, 2);
    parent->transform().SetPosition({5, 9, -5});
    parent->CheckMoveBoundry();
    ExpectNear(Rig(), {1, 9, -2});
    parent->transform().SetPosition({-5, 9, 5});
    parent->CheckMoveBoundry();
    ExpectNear(Rig(), {-1, 9, 2});
}

TEST_F(FreeCamera, TuningForAFirstSaveComesFromTheCameraComponents) {
    // Every scalar gets a different value, so two fields swapped in the copy would show up.
    parent->CameraMoveFactor = 3;
    parent->_moveFactor = 0.75f;
    follow->PositionOffset = {1, 2, 3};
    follow->Angles = {40, 0, 0};
    follow->Speed = 0.2f;
    SimpleFollow running;
    running.SetPosOffset({0, 4, -6});
    running.SetLookOffset({30, 0, 0});
    running.followSpeed = 2;
    running.lookSpeed = 7;

    CameraTuning t = CameraTuningFromScene(parent, follow, &running);
    EXPECT_FLOAT_EQ(t.freeCameraCameraMoveFactor, 3);
    EXPECT_FLOAT_EQ(t.freeCameraMoveFactor, 0.75f);
    EXPECT_EQ(t.freeCameraPositionOffset, Vector3(1, 2, 3));
    EXPECT_EQ(t.freeCameraAngles, Vector3(40, 0, 0));
    EXPECT_FLOAT_EQ(t.freeCameraSpeed, 0.2f);
    EXPECT_EQ(t.targetCameraPosOffset, Vector3(0, 4, -6));
    EXPECT_EQ(t.targetCameraLookOffset, Vector3(30, 0, 0));
    EXPECT_FLOAT_EQ(t.targetCameraFollowSpeed, 2);
    EXPECT_FLOAT_EQ(t.targetCameraLookSpeed, 7);

    // Absent components are accepted, and the speed that would come from them is 0.
    CameraTuning none = CameraTuningFromScene(nullptr, nullptr, nullptr);
    EXPECT_FLOAT_EQ(none.freeCameraSpeed, 0);
}

TEST_F(FreeCamera, MapViewTapCastsFromTheMainCameraAgainstTheLayerMask) {
    auto* eye = engine::CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({10, 50, 30});
    eye->transform().SetEulerAngles({90, 0, 0}); // looking straight down
    eye->AddComponent<engine::Camera>();
    auto* crate = engine::CreateObject("Crate");
    crate->layer = 8;
    crate->transform().SetPosition({10, 0, 30});
    // No picker is installed in this case, so the tap has to hit this box with a ray from the
    // screen centre straight down.
    crate->AddComponent<engine::BoxCollider>(Vector3(4, 4, 4));
    parent->transform().SetPosition({0, 7, 0});
    Pointer({500, 1000}); // the screen centre

    parent->LayerMask = 1u << 3; // the crate's layer is not in the mask
    follow->ZoomOutToMapView();
    parent->ZoomFull({});
    ExpectNear(Rig(), {0, 7, 0});

    parent->LayerMask = 1u << 8;
    // The miss above ended the map view as well, so it is entered again before the second tap.
    follow->ZoomOutToMapView();
    parent->ZoomFull({});
    ExpectNear(Rig(), {10, 7, 30});
}
