// A game's own record, kept by the kit's keeper, holds the level number the
// level manager plays and saves, in place of the template's save record.
#include "template/kit/RecordKeeper.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "support/TempDataDir.h"
#include "template/kit/LevelObjects.h"
#include "template/save_load/DataManager.h"
#include "template/save_load/DataManagerFacade.h"
#include "template/save_load/GlobalVariables.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// The name as the keeper is given it. PathFor makes the full path, and the file on disk also has
// the ending .qrln, as the set-aside copies below show.
constexpr const char* kFile = "PuzzleGame";

// A record with a level number and something of the game's own. The level manager reaches the
// number through the two overrides, and Stars shows that the rest of the record is saved along
// with it.
class PuzzleRecord : public LevelNumberRecord {
public:
    int32_t Level = 0;
    int32_t Stars = 0;

    int32_t StoredLevelNumber() const override { return Level; }
    void StoreLevelNumber(int32_t levelNumber) override { Level = levelNumber; }

    static constexpr std::string_view ClassName = "Puzzle.Record";
    // Ties each stored name to its member, for writing and for reading back. The names belong to
    // the file format, so changing one affects files already saved.
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("Level", &PuzzleRecord::Level),
                          Field("Stars", &PuzzleRecord::Stars)};
    }
};

class PuzzleKeeper : public kit::RecordKeeper<PuzzleRecord> {
public:
    PuzzleKeeper() { fileName = kFile; }

protected:
    // Refuses a record that was read well but cannot be played. 0 is let through, as it is the
    // value of a record not yet given a level.
    bool Usable(const PuzzleRecord& loaded) const override { return loaded.Level >= 0; }
};

// The game scene of a puzzle game: its keeper, then a level manager of
// three empty level objects that keeps its number in the keeper's record.
struct PuzzleGame : ::testing::Test {
    // Members are destroyed in reverse order, so the engine goes first, while the log capture and
    // the data folder still stand.
    TempDataDir data;
    engine::LogCapture log;
    engine::Engine engine;

    void SetUp() override {
        // This record is global and outlives a test, so it is cleared here. The first test relies
        // on that when it checks that it is still empty.
        GlobalVariables::GameData.reset();
        // The function runs at each load of the scene, so a reload builds a new keeper and
        // manager, and progress has to come back from the file. The two are tied together last,
        // when both exist.
        engine.RegisterScene(
            {"GameScene", 1, [](engine::Scene& scene) {
                 auto* keeper = scene.CreateObject("Progress")->AddComponent<PuzzleKeeper>();
                 LevelManager* levels = kit::BuildLevelManager(scene, {.startLevelNumber = 1});
                 for (int i = 1; i <= 3; ++i)
                     levels->levels.push_back(scene.CreateObject("Level " + std::to_string(i)));
                 kit::KeepLevelNumberIn(*levels, *keeper);
             }});
    }
    // Loading builds the scene, and the frame after it lets the components start, which is when
    // the level number is settled.
    void Load() {
        engine.LoadSceneNow(1);
        engine.Step(kFrame);
    }
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const engine::LogLine& line : log.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        return errors;
    }
    // Looked up anew at each call, because a scene reload replaces the keeper and a stored pointer
    // would be left dangling.
    PuzzleKeeper& Keeper() { return *engine.FindObjectOfType<PuzzleKeeper>(); }
    // Reads the file through a store of its own, so the tests see what was really written and not
    // the record the keeper holds in memory.
    std::shared_ptr<PuzzleRecord> OnDisk() {
        Quorlan::SaveLoadManager::DataManagerFacade store;
        return store.Load<PuzzleRecord>(kFile);
    }
    void Write(const PuzzleRecord& record) {
        Quorlan::SaveLoadManager::DataManagerFacade store;
        store.Save(record, kFile);
    }
    std::filesystem::path File() { return Quorlan::SaveLoadManager::DataManager::PathFor(kFile); }
};

} // namespace

// Follows the number through a whole round: 1 from the settings into a fresh record, 2 into the
// file on NextLevel, and 2 back out of the file when the scene loads again.
TEST_F(PuzzleGame, AFreshRecordTakesTheStartingLevelAndNextLevelSavesThroughTheKeeper) {
    Load();
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
    EXPECT_EQ(Keeper().record->Level, 1) << "the fresh record took the starting number";
    EXPECT_FALSE(std::filesystem::exists(File())) << "nothing is written before a save";

    // Changed in memory only. It can reach the file only if the save for the next level writes the
    // whole record.
    Keeper().record->Stars = 7;
    LevelManager::Instance->NextLevel();
    ASSERT_TRUE(OnDisk());
    EXPECT_EQ(OnDisk()->Level, 2);
    EXPECT_EQ(OnDisk()->Stars, 7);
    EXPECT_FALSE(GlobalVariables::GameData) << "the template's record is not involved";

    engine.Step(kFrame); // the scene loads again and reads the file
    engine.Step(kFrame);
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 2);
    // Level numbers count from 1 and the list from 0, so level 2 is the object at index 1.
    EXPECT_EQ(LevelManager::Instance->_levelIndex, 1);
    EXPECT_TRUE(LevelManager::Instance->levels[1]->ActiveSelf());
}

TEST_F(PuzzleGame, ResetsAndTheDevelopersJumpWriteTheGamesRecord) {
    PuzzleRecord stored;
    stored.Level = 3;
    // Written before the scene loads, so the manager must take 3 from the file over its own
    // starting number, 1.
    Write(stored);
    Load();
    EXPECT_EQ(LevelManager::Instance->_levelNumber, 3);
    LevelManager::Instance->OnResetGame();
    EXPECT_EQ(Keeper().record->Level, 1);
    // The jump is called with -1 and level 2 set in the panel's global value, and 2 is what must
    // reach the disk. The global is put back to 0 afterwards, or it would carry over into later
    // tests.
    GlobalVariables::StartingLevelFromSettingsPanel = 2;
    LevelManager::Instance->LoadLevelManually(-1);
    GlobalVariables::StartingLevelFromSettingsPanel = 0;
    EXPECT_EQ(OnDisk()->Level, 2);
}

// Both kinds of bad file must end the same way: one error, the file renamed and kept, and play at
// level 1.
TEST_F(PuzzleGame, AnUnreadableOrUnplayableFileIsSetAsideAndPlayStartsAfresh) {
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    const Case cases[] = {
        {"bytes that are no record", [&] { std::ofstream(File(), std::ios::binary) << "junk"; }},
        {"a record the game refuses",
         [&] {
             PuzzleRecord bad;
             bad.Level = -4;
             Write(bad);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is emptied for each case, so that the one set-aside file counted below
        // belongs to this case.
        std::filesystem::remove_all(data.Path());
        std::filesystem::create_directories(data.Path());
        c.write();
        log.Clear();
        Load();
        EXPECT_EQ(LevelManager::Instance->_levelNumber, 1);
        // A fatal check, since the lines after it read the first error.
        ASSERT_EQ(Errors().size(), 1u);
        EXPECT_TRUE(Errors()[0].starts_with(
            "Record keeper Progress: PuzzleGame cannot be read, starting afresh: "))
            << Errors()[0];
        EXPECT_NE(Errors()[0].find("the file was set aside as "), std::string::npos);
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.Path()))
            aside += entry.path().filename().string().starts_with("PuzzleGame.qrln.damaged-");
        EXPECT_EQ(aside, 1);
        // The old name must be free again: the bad file was moved and not copied, and the fresh
        // record waits for a save.
        EXPECT_FALSE(std::filesystem::exists(File())) << "the fresh record is not written yet";
    }
}

TEST_F(PuzzleGame, AFailedSaveIsLoggedAndTheRecordStaysInMemory) {
    Load();
    // Made after loading, so the load still finds nothing in the way and only the save fails.
    std::filesystem::create_directories(File()); // a folder where the file should go
    log.Clear();
    EXPECT_FALSE(Keeper().Save());
    ASSERT_FALSE(Errors().empty());
    EXPECT_TRUE(Errors()[0].starts_with(
        "Record keeper Progress: PuzzleGame cannot be saved, the record stays in memory: "))
        << Errors()[0];
    // The failed save must not cost the player the record: the level is still the one set at
    // loading.
    EXPECT_EQ(Keeper().record->Level, 1);
}

TEST_F(PuzzleGame, AKeeperWithoutAFileNameSaysSo) {
    Load();
    log.Clear();
    // The name is taken away after a normal load and a cleared log, so the single error expected
    // comes from Save alone.
    Keeper().fileName.clear();
    EXPECT_FALSE(Keeper().Save());
    EXPECT_EQ(Errors(), std::vector<std::string>{"Record keeper Progress has no file name: its "
                                                 "record is neither loaded nor saved"});
}
