/*
 * Runs the harness scene in a real engine over a temporary data directory and judges it by the
 * save file, the label text and the log. A test builds a Harness, which loads the scene, then
 * steps one frame before it touches the record. Input is fed to the engine first and acted on in
 * the Step that follows. The harness and the game save to one path, so two of the tests also bring
 * in the game's own record.
 */
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"
#include "template/save_load/harness/SaveHarnessScene.h"
#include "template/save_load/harness/TestLogic.h"

#include <gtest/gtest.h>

namespace sl = Quorlan::SaveLoadManager;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Harness {
    // Declared before the engine: members are destroyed in reverse order, so the engine goes
    // before the directory it saves into.
    TempDataDir dir;
    engine::Engine engine;
    Harness() {
        sl::RegisterSaveHarnessScene(engine, 2);
        engine.LoadSceneNow(2);
    }
    // Looks in the active scene, so call it only while the harness scene is the active one.
    sl::TestLogic& Logic() {
        return *engine.ActiveScene().Find("TestLogic")->GetComponent<sl::TestLogic>();
    }
    const std::string& Label() {
        return engine.ActiveScene().Find("TestText")->GetComponent<engine::Text>()->text;
    }
    std::filesystem::path File() const { return dir.Path() / "GameData.qrln"; }
};

} // namespace

TEST(SaveHarness, ListAndMapsComeBackInOrderWithSharedItems) {
    Harness h;
    h.engine.Step(kFrame); // Start builds the record and the facade
    auto& logic = h.Logic();
    logic.SaveData(*logic._gameData);
    const auto loaded = logic.LoadData<sl::GameData>();
    ASSERT_TRUE(loaded && loaded->PlayerData);
    const auto& player = *loaded->PlayerData;
    ASSERT_EQ(player.PlayerItems.size(), 2u);
    EXPECT_EQ(player.PlayerItems[0]->Name, "Katana");
    EXPECT_EQ(player.PlayerItems[1]->Name, "Shield of Fire");
    ASSERT_EQ(player.ItemPrices.size(), 2u);
    EXPECT_EQ(player.ItemPrices[0].first, player.PlayerItems[0]); // the very same objects
    EXPECT_EQ(player.ItemPrices[1].first, player.PlayerItems[1]);
    EXPECT_EQ(player.ItemPrices[1].second, 10.0f);
    EXPECT_EQ(loaded->ItemPrices, (std::vector<std::pair<std::string, float>>{
                                      {"Katana", 25.0f}, {"Shield of Fire", 10.0f}}));
    EXPECT_EQ(player.Health, 100);
    EXPECT_EQ(player.Speed, 10.0f);
}

TEST(SaveHarness, HoldingTheButtonSavesAndReloadsEveryFrameWithTheSameText) {
    Harness h;
    h.engine.Step(kFrame);
    h.engine.GetInput().FeedPrimaryDown({5.0f, 5.0f});
    for (int frame = 0; frame < 4; ++frame) {
        // Without the removal, the file left by the first frame would satisfy the check in the
        // later ones.
        std::filesystem::remove(h.File());
        h.engine.Step(kFrame);
        EXPECT_TRUE(std::filesystem::exists(h.File())) << frame; // written again this frame
        EXPECT_EQ(h.Label(), "1 === Katana25 --- 100 --- Katana25");
    }
    h.engine.GetInput().FeedPrimaryUp({5.0f, 5.0f});
    // The release gets a frame of its own before the file is removed, so a save made in that frame
    // cannot upset the check below.
    h.engine.Step(kFrame);
    std::filesystem::remove(h.File());
    h.engine.Step(kFrame);
    EXPECT_FALSE(std::filesystem::exists(h.File())); // released: no more saves
    h.engine.GetInput().FeedKey(engine::Key::S, true);
    h.engine.Step(kFrame);
    EXPECT_TRUE(std::filesystem::exists(h.File()));
}

TEST(SaveHarness, GameStartedAfterTheHarnessStartsAfresh) {
    Harness h;
    h.engine.Step(kFrame);
    h.Logic().SaveData(*h.Logic()._gameData);
    // With a record still in memory the controller would go on with it instead of reading the
    // file, and the wrong class would not be met.
    GlobalVariables::GameData.reset();
    h.engine.RegisterScene({"GameScene", 1, [](engine::Scene& s) {
                                s.CreateObject("save")->AddComponent<SaveLoadController>();
                            }});
    engine::LogCapture log;
    h.engine.LoadScene(1);
    h.engine.Step(kFrame);
    ASSERT_FALSE(log.Texts().empty());
    EXPECT_NE(log.Texts()[0].find("root is of class 'Quorlan.SaveLoadManager.GameData', expected "
                                  "'GameData'"),
              std::string::npos)
        << log.Texts()[0];
    ASSERT_TRUE(GlobalVariables::GameData);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 0);
    GlobalVariables::GameData.reset();
}

// The harness shares the game's file, so L may find the game's record, or a
// damaged file, or none: each is a logged error, and the harness goes on.
TEST(SaveHarness, LoadOfAnotherClassOrOfNothingIsLoggedAndTheHarnessGoesOn) {
    Harness h;
    h.engine.Step(kFrame);
    std::filesystem::create_directory(h.File()); // in the way of the next save too
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            // The second round puts the game's GameData, not sl::GameData, at the path: a readable
            // file of the wrong class.
            std::filesystem::remove(h.File());
            Quorlan::SaveLoadManager::DataManager().SaveData(GameData(CameraTuning{}), "GameData");
        }
        // A new capture each round, with L pressed before S, makes the first line the one from the
        // failed load.
        engine::LogCapture log;
        for (engine::Key key : {engine::Key::L, engine::Key::S}) {
            h.engine.GetInput().FeedKey(key, true);
            h.engine.Step(kFrame);
            h.engine.GetInput().FeedKey(key, false);
            h.engine.Step(kFrame);
        }
        ASSERT_FALSE(log.Texts().empty()) << round;
        EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
    }
    EXPECT_EQ(h.Logic()._gameData->CurrentLevel, 1);
}
