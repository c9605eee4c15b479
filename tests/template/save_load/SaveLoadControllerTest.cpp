/*
 * Runs the game's save controller inside a small engine scene and compares three things: the live
 * record in GlobalVariables, the record decoded from the file, and the log. A test that needs a
 * file at start-up writes it before the scene is loaded, because the controller reads it during
 * LoadSceneNow. The live record is global and outlasts the engine, so the fixture clears it before
 * and after a test; a record left over would be used in place of the file.
 */
#include "template/save_load/SaveLoadController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/serialization/Serialization.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>

using engine::Engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The five single numbers differ from one another, and so do the four vectors, so a value copied
// into the wrong setting shows up. For example, the second number, 4, must arrive as
// FreeCameraMoveFactorDefault and the last, 9, as TargetCameraLookSpeedDefault.
CameraTuning SceneCameras() {
    return {3.0f, 4.0f, {1, 2, 3}, {10, 20, 30}, 5.0f, {0, 6, -7}, {0, 1, 2}, 8.0f, 9.0f};
}

class SaveLoadControllerTest : public ::testing::Test {
protected:
    void SetUp() override { GlobalVariables::GameData.reset(); }
    void TearDown() override { GlobalVariables::GameData.reset(); }

    // A game scene with `controllers` objects, each holding one controller.
    void Register(int controllers = 1) {
        engine.RegisterScene({"GameScene", 1, [controllers](engine::Scene& scene) {
                                  for (int i = 0; i < controllers; ++i) {
                                      auto* object = scene.CreateObject("save" + std::to_string(i));
                                      auto* c = object->AddComponent<SaveLoadController>();
                                      // Set after AddComponent has returned, so the controller
                                      // must not build its first record while it is being added:
                                      // that record is expected to hold these cameras.
                                      c->SceneCameraTuning = SceneCameras;
                                  }
                              }});
    }

    std::filesystem::path File() const { return dir.Path() / "GameData.qrln"; }
    // Decodes the file itself, without the controller, so a check on it cannot be met by the
    // record in memory.
    std::shared_ptr<GameData> OnDisk() const {
        return engine::nrbf::Decode<GameData>(engine::ReadWholeFile(File()));
    }
    size_t LoadingErrors(const engine::LogCapture& log) const {
        size_t n = 0;
        for (const auto& text : log.Texts())
            n += text.rfind("Game Data Loading Error = ", 0) == 0;
        return n;
    }
    // The level of the first loading line: a first start is no error, a damaged file is.
    engine::LogLevel LoadingLevel(const engine::LogCapture& log) const {
        for (const auto& line : log.Lines())
            if (line.text.rfind("Game Data Loading Error = ", 0) == 0) return line.level;
        // ADD_FAILURE does not leave the function, so a level must still be returned. Warning is
        // neither of the two levels the tests expect.
        ADD_FAILURE() << "no loading line";
        return engine::LogLevel::Warning;
    }

    TempDataDir dir;
    Engine engine;
};

} // namespace

TEST_F(SaveLoadControllerTest, FirstRunLogsOnceAndWritesARecordFromTheSceneCameras) {
    Register();
    engine::LogCapture log;
    engine.LoadSceneNow(1);
    EXPECT_EQ(LoadingErrors(log), 1u);
    EXPECT_EQ(LoadingLevel(log), engine::LogLevel::Info);
    ASSERT_TRUE(std::filesystem::exists(File()));
    const auto& live = GlobalVariables::GameData;
    ASSERT_TRUE(live);
    // Compares pointers: the controller and the global must share one record, or changes made
    // through the global would not be saved.
    EXPECT_EQ(live, SaveLoadController::Instance->_gameData);
    EXPECT_EQ(live->LevelNumber, 0);
    EXPECT_EQ(live->Settings->FreeCameraMoveFactorDefault, 4.0f);
    EXPECT_EQ(*live->Settings->TargetCameraPosOffset, Vector3DataType(0, 6, -7));
    EXPECT_EQ(OnDisk()->Settings->TargetCameraLookSpeedDefault, 9.0f);
}

TEST_F(SaveLoadControllerTest, CutFileIsReplacedByAValidOne) {
    GameData saved(SceneCameras());
    saved.LevelNumber = 5;
    auto bytes = engine::nrbf::Encode(saved, kSaveLibraryName);
    // Half the bytes leave a file that begins correctly and ends too soon. The level of 5 tells
    // the old record from the fresh one, whose level is 0.
    bytes.resize(bytes.size() / 2);
    engine::WriteFileAtomically(File(), bytes);
    Register();
    engine::LogCapture log;
    engine.LoadSceneNow(1);
    EXPECT_EQ(LoadingErrors(log), 1u);
    EXPECT_EQ(LoadingLevel(log), engine::LogLevel::Error);
    EXPECT_NE(log.Texts().at(0).find("GameData.qrln: "), std::string::npos) << log.Texts().at(0);
    EXPECT_EQ(OnDisk()->LevelNumber, 0);
}

TEST_F(SaveLoadControllerTest, ValidFileIsLoadedAtEveryStartOfTheScene) {
    GameData saved(SceneCameras());
    saved.LevelNumber = 7;
    Quorlan::SaveLoadManager::DataManager().SaveData(saved, "GameData");
    Register();
    engine::LogCapture log;
    engine.LoadSceneNow(1);
    EXPECT_EQ(LoadingErrors(log), 0u);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 7);

    // A change saved before a reload is what the next scene's controller reads.
    GlobalVariables::GameData->LevelNumber = 8;
    SaveLoadController::Instance->SaveGameData();
    engine.LoadScene(1);
    engine.Step(kFrame);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 8);
    EXPECT_EQ(SaveLoadController::Instance->gameObject().scene().Name(), "GameScene");
}

TEST_F(SaveLoadControllerTest, SecondControllerDeactivatesAndRemovesItself) {
    Register(2);
    engine::LogCapture log;
    engine.LoadSceneNow(1);
    EXPECT_EQ(LoadingErrors(log), 1u); // only the first one loaded
    // A handle, not a raw pointer: the object is inactive at once but is destroyed during the next
    // Step, after which the handle tests false and a pointer would dangle.
    engine::Handle<engine::Object> second = engine.ActiveScene().Find("save1");
    ASSERT_TRUE(second);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_FALSE(second->GetComponent<SaveLoadController>()->_gameData);
    EXPECT_EQ(SaveLoadController::Instance.Get(),
              engine.ActiveScene().Find("save0")->GetComponent<SaveLoadController>());
    engine.Step(kFrame);
    EXPECT_FALSE(second);
}

TEST_F(SaveLoadControllerTest, PauseAndQuitWriteResumeDoesNot) {
    Register();
    engine.LoadSceneNow(1);
    GlobalVariables::GameData->LevelNumber = 9;
    engine.SetApplicationPaused(true);
    EXPECT_EQ(OnDisk()->LevelNumber, 9);
    // Memory now holds 10 and the file 9, so a write on resume would show as 10 on disk.
    GlobalVariables::GameData->LevelNumber = 10;
    engine.SetApplicationPaused(false);
    EXPECT_EQ(OnDisk()->LevelNumber, 9);
    engine.Quit();
    engine.Step(kFrame);
    EXPECT_EQ(OnDisk()->LevelNumber, 10);
}

TEST_F(SaveLoadControllerTest, SavedRecordLoadsEqualWithEightDistinctVectors) {
    Register();
    engine.LoadSceneNow(1);
    auto& live = *GlobalVariables::GameData;
    live.points = 41.5f;
    live.Settings->FreeCameraAngles->Z = 12.0f;
    live.itemData->SetBasePrice("amount", 77.0f);
    // Comparing encoded bytes covers the whole saved record, nested parts included, without naming
    // each field. They are taken before the save, so a change made by saving would show too.
    const auto before = engine::nrbf::Encode(live, kSaveLibraryName);
    SaveLoadController::Instance->SaveGameData();
    const auto loaded = SaveLoadController::Instance->Facade.Load<GameData>("GameData");
    EXPECT_EQ(engine::nrbf::Encode(*loaded, kSaveLibraryName), before);
    const SettingsData& s = *loaded->Settings;
    // A set of addresses: two settings sharing one vector would count once and bring the size
    // below 8. A shared vector would let a change to a current value alter its default as well.
    const std::set<const void*> vectors{
        s.FreeCameraPositionOffset.get(), s.FreeCameraPositionOffsetDefault.get(),
        s.FreeCameraAngles.get(),         s.FreeCameraAnglesDefault.get(),
        s.TargetCameraPosOffset.get(),    s.TargetCameraPosOffsetDefault.get(),
        s.TargetCameraLookOffset.get(),   s.TargetCameraLookOffsetDefault.get()};
    EXPECT_EQ(vectors.size(), 8u);
}

TEST_F(SaveLoadControllerTest, ResetRecordTakesTheCurrentDefaults) {
    Register();
    engine.LoadSceneNow(1);
    auto& settings = *GlobalVariables::GameData->Settings;
    // Only the current values change, not their defaults, so the fresh record must show (1, 2, 3)
    // and 5 and not the 100 and 50 set here.
    settings.FreeCameraPositionOffset->X = 100.0f;
    settings.FreeCameraSpeed = 50.0f;
    const auto fresh = SaveLoadController::Instance->CreateInitialGameData(true);
    EXPECT_EQ(*fresh->Settings->FreeCameraPositionOffset, Vector3DataType(1, 2, 3));
    EXPECT_EQ(fresh->Settings->FreeCameraSpeed, 5.0f);
    // Compares pointers, not values: the fresh offset equals the default but must be a vector of
    // its own, or moving the camera would change the default.
    EXPECT_NE(fresh->Settings->FreeCameraPositionOffset, settings.FreeCameraPositionOffsetDefault);
}
