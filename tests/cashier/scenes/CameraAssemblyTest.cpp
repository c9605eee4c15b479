/*
 * Checks that the camera content, the saved settings record, the tuning sliders and the live
 * camera rigs agree with one another. Values start in the content, are taken into the record on a
 * first run, and pass from there to the sliders and the rig in use; slider moves and resets travel
 * the same way. Most cases run in a loaded game scene and work on shared state, namely the cached
 * content, the global record and the save file. Order therefore matters: content is changed before
 * the scenes are registered, and the save file is written before the scene is loaded again.
 */
#include "cashier/scenes/CameraAssembly.h"
#include "cashier/ui/CameraSettings.h"
#include "cashier/ui/TuningSceneFixture.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/Resources.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraManager.h"
#include "template/cameras/SimpleFollow.h"
#include "template/save_load/DataManager.h"
#include "template/save_load/SaveLoadController.h"

#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

namespace {

// Compares component by component, so a failure names the axis that is off. The tolerance applies
// to each axis, not to the distance between the points.
void ExpectNear(engine::Vector3 a, engine::Vector3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// The angle in degrees of the turn from one rotation to the other. A quaternion and its negative
// are the same rotation, hence the absolute value. Rounding can lift the dot product of equal
// rotations just above 1, where acos gives NaN, hence the minimum. The arc cosine is half the
// angle: a dot product of 0.5 gives 60, doubled to 120 degrees.
float AngleBetween(const engine::Quaternion& a, const engine::Quaternion& b) {
    return glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(glm::dot(a, b)))));
}

} // namespace

struct CameraScene : TuningScene {
    CameraSettings* Settings() { return Controller()->CameraSettings.Get(); }
    SliderBinder* CameraRow(const char* name) { return Row("CameraSettingsPanel", name); }
};

// Covers both rigs whichever one the content makes active, since the record holds values for the
// two side by side.
TEST_F(CameraScene, FirstRecordTakesTheCameraValuesOfTheScene) {
    const scenes::CameraContent& c = scenes::Cameras().content;
    const SettingsData& s = *GlobalVariables::GameData->Settings;
    EXPECT_EQ(s.FreeCameraPositionOffset->GetVector3(), c.freeCamera.positionOffset);
    EXPECT_EQ(s.FreeCameraAnglesDefault->GetVector3(), c.freeCamera.angles);
    EXPECT_FLOAT_EQ(s.FreeCameraSpeed, c.freeCamera.speed);
    EXPECT_FLOAT_EQ(s.FreeCameraCameraMoveFactor, c.freeCamera.cameraMoveFactor);
    EXPECT_FLOAT_EQ(s.FreeCameraMoveFactor, c.freeCamera.moveFactor);
    // The states list holds behaviour names, and the record takes its target camera values from
    // the second one. The cast gives null if that behaviour is of another kind, which ends the
    // test before the reads below.
    const auto running = std::dynamic_pointer_cast<SimpleFollow>(c.behaviours.at(c.states[1]));
    ASSERT_NE(running, nullptr);
    EXPECT_EQ(s.TargetCameraPosOffset->GetVector3(), running->PosOffset());
    EXPECT_EQ(s.TargetCameraLookOffset->GetVector3(), running->LookOffset());
    EXPECT_FLOAT_EQ(s.TargetCameraFollowSpeedDefault, running->followSpeed);
    EXPECT_FLOAT_EQ(s.TargetCameraLookSpeed, running->lookSpeed);
}

TEST_F(CameraScene, OnlyTheConfiguredSetUpIsActive) {
    auto* manager = CameraManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->CameraType, scenes::Cameras().content.cameraType);
    EXPECT_EQ(manager->FeedFreeCameraFromTouches,
              scenes::Cameras().content.feedFreeCameraFromTouches);
    // One flag decides both expectations, so having both rigs active, or neither, fails.
    const bool free = manager->CameraType == CameraManager::CameraTypes::FREE_CAMERA;
    EXPECT_EQ(Find(scenes::kFreeCameraName)->ActiveInHierarchy(), free);
    EXPECT_EQ(Find(scenes::kTargetCameraName)->ActiveInHierarchy(), !free);
}

TEST_F(CameraScene, CameraSlidersMoveTheRigsCameraInTheRigsFrame) {
    // The expectations below hold for the target camera alone, so content set to the free camera
    // stops the test here.
    ASSERT_EQ(CameraManager::Instance->CameraType, CameraManager::CameraTypes::TARGET_CAMERA);
    engine::Transform& rig = Find(scenes::kTargetCameraName)->transform();
    engine::Camera* camera = engine::Camera::Main();
    // The camera has to hang below the rig, or turning the rig would not carry it along.
    ASSERT_TRUE(camera && camera->transform().IsChildOf(rig));

    ASSERT_TRUE(scenes::OpenTuningPanel("camera"));
    CameraRow("Position Y")->Slider()->SetValue(2);
    CameraRow("Position Z")->Slider()->SetValue(-3);
    CameraRow("Rotation X")->Slider()->SetValue(10);
    EXPECT_EQ(Settings()->DefaultCameraState->PosOffset(), engine::Vector3(0, 2, -3));
    // The rig and camera need frames to reach their new places, so the checks that follow allow a
    // small remainder.
    Frames(240);
    // The rig turns to the look offset; the offset is along the rig's own axes.
    EXPECT_LT(AngleBetween(rig.Rotation(), engine::math::Euler({10, 0, 0})), 0.1f);
    // The offset turns with the rig. With a pitch of 10 degrees and no scaling, (0, 2, -3) ends up
    // about (0, 2.49, -2.61) from the rig, so adding the plain offset to the rig's position would
    // miss.
    ExpectNear(camera->transform().Position(), rig.TransformPoint({0, 2, -3}), 1e-2f);

    // The reset puts back the values the first run found in the scene.
    Controller()->OnCameraSettingsResetButtonClicked();
    EXPECT_EQ(Settings()->DefaultCameraState->PosOffset(),
              GlobalVariables::GameData->Settings->TargetCameraPosOffsetDefault->GetVector3());
    EXPECT_FLOAT_EQ(CameraRow("Position Y")->Slider()->Value(),
                    GlobalVariables::GameData->Settings->TargetCameraPosOffsetDefault->Y);
}

// Before the rig carried the camera, a stored look offset of (0, 0, 0) meant the
// table view; the camera reset and a full reset must still give that view.
TEST_F(CameraScene, ALookOffsetStoredBeforeTheRigCarriedTheCameraStillMeansTheTableView) {
    const scenes::CameraContent& c = scenes::Cameras().content;
    const auto running = std::dynamic_pointer_cast<SimpleFollow>(c.behaviours.at(c.states[1]));
    ASSERT_NE(running, nullptr);
    const engine::Vector3 tableView = running->LookOffset();
    ASSERT_NE(tableView, engine::Vector3(0.0f));
    const auto save = Quorlan::SaveLoadManager::DataManager::PathFor("GameData");
    // Rewrites two fields of the save file and leaves the record in memory alone; loading the
    // scene again is what brings the edited file into the game. The file must already exist, as it
    // is decoded first.
    const auto storeLookOffsets = [&](engine::Vector3 current, engine::Vector3 factory) {
        auto record = engine::nrbf::Decode<GameData>(engine::ReadWholeFile(save));
        *record->Settings->TargetCameraLookOffset = Vector3DataType(current);
        *record->Settings->TargetCameraLookOffsetDefault = Vector3DataType(factory);
        engine::WriteFileAtomically(save, engine::nrbf::Encode(*record, kSaveLibraryName));
        e.LoadSceneNow(scenes::kGameSceneIndex);
        Frames(2);
    };
    // Asks for the record afresh at each use, so no pointer is held across a scene load.
    const auto stored = [] { return GlobalVariables::GameData->Settings.get(); };

    storeLookOffsets({0, 5, 0}, {0, 0, 0}); // the shape such a record has
    EXPECT_EQ(stored()->TargetCameraLookOffsetDefault->GetVector3(), tableView);
    // The table view is added to the stored offset instead of replacing it, so the player's own
    // turn of 5 about y survives.
    EXPECT_EQ(stored()->TargetCameraLookOffset->GetVector3(), tableView + engine::Vector3(0, 5, 0));
    ASSERT_TRUE(scenes::OpenTuningPanel("camera"));
    // Moves away from the default first, so that the reset has something to undo.
    CameraRow("Rotation X")->Slider()->SetValue(3);
    Controller()->OnCameraSettingsResetButtonClicked();
    EXPECT_EQ(Settings()->DefaultCameraState->LookOffset(), tableView);
    SaveLoadController::Instance->ResetAllProgress();
    EXPECT_EQ(stored()->TargetCameraLookOffsetDefault->GetVector3(), tableView);

    // A record written since keeps its values as they are.
    storeLookOffsets({1, 2, 3}, {20, 0, 0});
    EXPECT_EQ(stored()->TargetCameraLookOffsetDefault->GetVector3(), engine::Vector3(20, 0, 0));
    EXPECT_EQ(stored()->TargetCameraLookOffset->GetVector3(), engine::Vector3(1, 2, 3));
}

TEST_F(CameraScene, FreeCameraSlidersEditTheRecordAndTheFollowAndResetKeepsZAngle) {
    // Set before the panel opens, because opening it fills the sliders from the fields of the
    // current camera type.
    CameraManager::Instance->CameraType = CameraManager::CameraTypes::FREE_CAMERA;
    auto* follow = Find(scenes::kFreeCameraCameraName)->GetComponent<CameraFollow>();
    SettingsData& s = *GlobalVariables::GameData->Settings;
    ASSERT_TRUE(scenes::OpenTuningPanel("camera")); // refills from the record
    EXPECT_FLOAT_EQ(CameraRow("Position Y")->Slider()->Value(), s.FreeCameraPositionOffset->Y);

    // One slider move has to reach two places, the record that gets saved and the follow component
    // that places the camera now.
    CameraRow("Position X")->Slider()->SetValue(3);
    CameraRow("Rotation Y")->Slider()->SetValue(20);
    CameraRow("Rotation Z")->Slider()->SetValue(15);
    EXPECT_FLOAT_EQ(s.FreeCameraPositionOffset->X, 3);
    EXPECT_FLOAT_EQ(follow->PositionOffset.x, 3);
    EXPECT_FLOAT_EQ(s.FreeCameraAngles->Y, 20);
    EXPECT_FLOAT_EQ(follow->Angles.z, 15);

    Click(Child("CameraSettingsPanel", "ResetButton"));
    // Compares the values, not the pointers: the current offset and its default are separate
    // objects.
    EXPECT_EQ(*s.FreeCameraPositionOffset, *s.FreeCameraPositionOffsetDefault);
    EXPECT_FLOAT_EQ(s.FreeCameraAngles->Y, s.FreeCameraAnglesDefault->Y);
    EXPECT_FLOAT_EQ(s.FreeCameraAngles->Z, 15); // not part of the reset
    // Refilling the sliders pushed the restored values into the live camera.
    EXPECT_EQ(follow->PositionOffset, s.FreeCameraPositionOffsetDefault->GetVector3());
    EXPECT_FLOAT_EQ(follow->Angles.y, s.FreeCameraAnglesDefault->Y);
}

TEST(CameraContent, RejectsBadContentNamingTheField) {
    // The unchanged content must load first; otherwise the cases below could fail for a reason
    // other than the fault they plant.
    nlohmann::json good = engine::Resources::Load(scenes::CameraContent::kResource);
    EXPECT_NO_THROW(scenes::CameraContent::FromJson(good));
    const struct {
        const char* pointer;
        nlohmann::json value;
        const char* message;
    } cases[] = {{"/CameraType", "SIDE_CAMERA", "CameraType"},
                 {"/TargetCamera/UpdateType", "Sometimes", "UpdateType"},
                 {"/TargetCamera/States", nlohmann::json::array({"TableView", "Nowhere"}),
                  "unknown behaviour 'Nowhere'"},
                 {"/TargetCamera/States", nlohmann::json::array({"TableView"}), "States"},
                 {"/FreeCamera/Angles", nlohmann::json::array({1, 2}), "Angles"},
                 {"/TargetCamera/Behaviours/TableView/Kind", "DollyCamera", "Kind"}};
    for (const auto& c : cases) {
        // Each case starts from a fresh copy, so it carries exactly one fault.
        nlohmann::json bad = good;
        bad[nlohmann::json::json_pointer(c.pointer)] = c.value;
        try {
            scenes::CameraContent::FromJson(bad);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << c.pointer << " accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The content switched to the free camera fed from real touches.
struct FreeCameraScene : CameraScene {
    void SetUp() override {
        scenes::ReloadCameraAssets();
        // A reference into the cached content, not a copy, so the two changes are seen when the
        // scene is built from it.
        scenes::CameraContent& c = scenes::Cameras().content;
        c.cameraType = CameraManager::CameraTypes::FREE_CAMERA;
        c.feedFreeCameraFromTouches = true;
        scenes::RegisterGameScenes(e);
        e.LoadSceneNow(scenes::kGameSceneIndex);
        Frames(2);
    }
    // Drops the changed content, so that later tests start from the file's values again.
    void TearDown() override { scenes::ReloadCameraAssets(); }
};

TEST_F(FreeCameraScene, TheStoredPlacementReachesTheFreeCameraAtEveryStart) {
    ASSERT_TRUE(Find(scenes::kFreeCameraName)->ActiveInHierarchy());
    engine::Object* cameraObject = Find(scenes::kFreeCameraCameraName);
    EXPECT_EQ(engine::Camera::Main(), cameraObject->GetComponent<engine::Camera>());

    // This reference is used only up to the scene load below, which may replace the record.
    SettingsData& s = *GlobalVariables::GameData->Settings;
    *s.FreeCameraPositionOffset = Vector3DataType(1, 3, -2);
    s.FreeCameraAngles->X = 60;
    // The edits live only in memory until this call, and the load that follows has to find them on
    // disk.
    SaveLoadController::Instance->SaveGameData();
    e.LoadSceneNow(scenes::kGameSceneIndex);
    Frames(60);

    // Looked up again, because loading the scene builds new objects and the earlier pointer
    // belongs to the old ones.
    auto* follow = Find(scenes::kFreeCameraCameraName)->GetComponent<CameraFollow>();
    EXPECT_EQ(follow->PositionOffset, engine::Vector3(1, 3, -2));
    EXPECT_FLOAT_EQ(follow->Angles.x, 60);
    const engine::Vector3 target = Find(scenes::kFreeCameraName)->transform().Position();
    // Unlike the target rig's offset, this one is added along the world axes, so the 60 degree
    // pitch does not change the expected place.
    ExpectNear(follow->transform().Position(), target + engine::Vector3(1, 3, -2), 1e-2f);
}

TEST_F(FreeCameraScene, ADragOnTheGamePansTheFreeCamera) {
    engine::Object* rig = Find(scenes::kFreeCameraName);
    const engine::Vector3 before = rig->transform().Position();
    // Measured from the screen's width, so the expected pan is the same at any resolution.
    const float oneTenth = engine::Screen::Width() / 10.0f;
    e.GetInput().FeedPrimaryDown({540, 500});
    // A frame after each touch event lets the game see press, move and release as separate steps.
    Frames(1);
    e.GetInput().FeedPrimaryMove({540 + oneTenth, 500});
    Frames(1);
    e.GetInput().FeedPrimaryUp({540 + oneTenth, 500});
    Frames(1);
    // A tenth of the width at zoom distance 0 and CameraMoveMin 10: one unit against the drag.
    EXPECT_NEAR(rig->transform().Position().x - before.x, -1.0f, 1e-3f);
}
