// Stored camera placements beyond the camera panel's slider ranges: filling the
// sliders at scene start must leave every value as it was.
#include "TuningSceneFixture.h"

#include "cashier/scenes/CameraAssembly.h"
#include "cashier/ui/CameraSettings.h"
#include "template/cameras/CameraFollow.h"
#include "template/cameras/CameraManager.h"
#include "template/cameras/SimpleFollow.h"
#include "template/save_load/SaveLoadController.h"

namespace {

// Both tests edit camera content that outlives a scene load, so TearDown reloads the camera assets
// to keep one test's values out of the next.
struct CameraRanges : TuningScene {
    void TearDown() override { scenes::ReloadCameraAssets(); } // content edits stay in the test
    SliderBinder* CameraRow(const char* name) { return Row("CameraSettingsPanel", name); }
    // Checks the slider's value and its text apart, since a clipped slider could stand beside a
    // correct label, or the other way round.
    void ExpectRow(const char* name, float value, const char* label) {
        SliderBinder* row = CameraRow(name);
        EXPECT_FLOAT_EQ(row->Slider()->Value(), value) << name;
        EXPECT_EQ(row->valueText->text, label) << name;
    }
};

} // namespace

TEST_F(CameraRanges, FreeCameraValuesOutsideTheRangesSurviveASceneStart) {
    SettingsData& stored = *GlobalVariables::GameData->Settings;
    stored.FreeCameraAngles->X = 420;
    stored.FreeCameraPositionOffset->Y = 18;
    stored.FreeCameraPositionOffset->Z = -25;
    // Saved before the load, so a scene start that reads the stored record finds these values too.
    SaveLoadController::Instance->SaveGameData();
    scenes::Cameras().content.cameraType = CameraManager::CameraTypes::FREE_CAMERA;
    e.LoadSceneNow(scenes::kGameSceneIndex); // the panel is filled; nobody opens it
    Frames(2);

    // Fetched again through GameData, so the checks hold even if the scene load put a new record
    // in place of `stored`.
    SettingsData& s = *GlobalVariables::GameData->Settings;
    EXPECT_FLOAT_EQ(s.FreeCameraAngles->X, 420);
    EXPECT_FLOAT_EQ(s.FreeCameraPositionOffset->Y, 18);
    EXPECT_FLOAT_EQ(s.FreeCameraPositionOffset->Z, -25);
    auto* follow = Find(scenes::kFreeCameraCameraName)->GetComponent<CameraFollow>();
    EXPECT_FLOAT_EQ(follow->Angles.x, 420);
    EXPECT_EQ(follow->PositionOffset.z, -25);
    ExpectRow("Rotation X", 420, "420.00");
    ExpectRow("Position Z", -25, "-25.00");

    // The second round saves after the sliders were filled. A value clipped on the way into the
    // record would come back from this load as something other than 420.
    SaveLoadController::Instance->SaveGameData();
    e.LoadSceneNow(scenes::kGameSceneIndex);
    Frames(2);
    EXPECT_FLOAT_EQ(GlobalVariables::GameData->Settings->FreeCameraAngles->X, 420)
        << "saved unclipped";
}

TEST_F(CameraRanges, TargetCameraOffsetsOutsideTheRangesStayAsTheyAre) {
    ASSERT_EQ(CameraManager::Instance->CameraType, CameraManager::CameraTypes::TARGET_CAMERA);
    auto running = scenes::Cameras().Running();
    // These offsets are set on the running camera behaviour, not in the settings record, and the
    // same pointer is checked after the load.
    running->SetPosOffset({0, 8, -12});
    running->SetLookOffset({200, -190, 0});
    e.LoadSceneNow(scenes::kGameSceneIndex); // behaviours last for the run
    Frames(2);
    EXPECT_EQ(running->PosOffset(), engine::Vector3(0, 8, -12));
    EXPECT_EQ(running->LookOffset(), engine::Vector3(200, -190, 0));
    // The label pads the whole part to two digits, so 8 reads "08.00", while -190 is long enough
    // as it is.
    ExpectRow("Position Y", 8, "08.00");
    ExpectRow("Rotation Y", -190, "-190.00");
}
