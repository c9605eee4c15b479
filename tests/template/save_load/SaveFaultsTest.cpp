// The save file as a hostile world leaves it: incomplete records, damaged and
// odd files at the save path, writes that fail, numbers out of range. The game
// must start, keep playing, and lose nothing that was good.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/AtomicFile.h"
#include "engine/platform/WriteFailures.h"
#include "engine/serialization/RecordCheck.h"
#include "engine/serialization/Serialization.h"
#include "support/TempDataDir.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <limits>
#include <set>
#include <sys/resource.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

class SaveFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        GlobalVariables::GameData.reset();
        engine::WriteFailures::Clear();
        engine.RegisterScene({"GameScene", 1, [](engine::Scene& scene) {
                                  scene.CreateObject("save")->AddComponent<SaveLoadController>();
                              }});
    }
    void TearDown() override { GlobalVariables::GameData.reset(); }

    fs::path File() const { return dir.Path() / "GameData.qrln"; }
    std::vector<fs::path> SetAside() const {
        std::vector<fs::path> found;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().filename().string().rfind("GameData.qrln.damaged-", 0) == 0)
                found.push_back(e.path());
        std::sort(found.begin(), found.end());
        return found;
    }
    static std::vector<uint8_t> Bytes(const GameData& record) {
        return engine::nrbf::Encode(record, kSaveLibraryName);
    }
    static std::string Read(const fs::path& file) {
        const auto bytes = engine::ReadWholeFile(file);
        return {bytes.begin(), bytes.end()};
    }
    std::string LoadingError(const engine::LogCapture& log) const {
        for (const auto& text : log.Texts())
            if (text.rfind("Game Data Loading Error = ", 0) == 0) return text;
        return "";
    }
    size_t SavingErrors(const engine::LogCapture& log) const {
        size_t n = 0;
        for (const auto& text : log.Texts())
            n += text.rfind("Game Data Saving Error = ", 0) == 0;
        return n;
    }
    // The game started with a whole fresh record.
    void ExpectFreshRecord() const {
        const auto& live = GlobalVariables::GameData;
        ASSERT_TRUE(live);
        EXPECT_FALSE(engine::nrbf::FirstNullMember(*live, "GameData"));
        EXPECT_EQ(live->LevelNumber, 0);
    }

    TempDataDir dir;
    engine::Engine engine;
};

} // namespace

// Any standard writer may write a sub-record as null; the game reads all of them.
TEST_F(SaveFaultsTest, RecordMissingASubRecordIsDamagedAndSetAside) {
    const std::vector<std::pair<std::string, std::function<void(GameData&)>>> cases = {
        {"GameData.Settings", [](GameData& d) { d.Settings.reset(); }},
        {"GameData.Player", [](GameData& d) { d.Player.reset(); }},
        {"GameData.itemData", [](GameData& d) { d.itemData.reset(); }},
        {"GameData.Settings.TargetCameraLookOffsetDefault",
         [](GameData& d) { d.Settings->TargetCameraLookOffsetDefault.reset(); }},
        {"GameData.Player.PlayerRotation", [](GameData& d) { d.Player->PlayerRotation.reset(); }},
    };
    for (const auto& [member, damage] : cases) {
        SCOPED_TRACE(member);
        GameData record{CameraTuning{}};
        record.LevelNumber = 12;
        damage(record);
        const auto bytes = Bytes(record);
        engine::WriteFileAtomically(File(), bytes);
        engine::LogCapture log;
        engine.LoadSceneNow(1);
        const std::string error = LoadingError(log);
        EXPECT_NE(error.find(member + " is null"), std::string::npos) << error;
        ExpectFreshRecord();
        // The fresh record is on disk, and the damaged one is kept beside it, unchanged.
        EXPECT_FALSE(engine::nrbf::FirstNullMember(
            *engine::nrbf::Decode<GameData>(engine::ReadWholeFile(File())), "GameData"));
        ASSERT_FALSE(SetAside().empty());
        EXPECT_EQ(Read(SetAside().back()), std::string(bytes.begin(), bytes.end()));
        EXPECT_NE(error.find(SetAside().back().string()), std::string::npos) << error;
        GlobalVariables::GameData.reset();
    }
}

TEST_F(SaveFaultsTest, DamagedCopiesNeverOverwriteEachOtherAndOnlyTheNewestFewStay) {
    for (int start = 1; start <= 5; ++start) {
        std::ofstream(File()) << "junk " << start;
        engine.LoadSceneNow(1);
        GlobalVariables::GameData.reset();
    }
    const auto copies = SetAside();
    ASSERT_EQ(copies.size(), 3u);
    std::set<std::string> kept;
    for (const auto& copy : copies)
        kept.insert(Read(copy));
    EXPECT_EQ(kept, (std::set<std::string>{"junk 3", "junk 4", "junk 5"}));
}

// Special files, links and huge files at the save path: nothing blocks, nothing
// is read past the cap, and only a regular file is moved aside.
TEST_F(SaveFaultsTest, OnlyARegularFileOfSaneSizeIsRead) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool setAside;
    };
    const std::vector<Case> cases = {
        {"fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, false},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, false},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, false},
        {"2 MiB file", [](const fs::path& p) { std::ofstream(p) << std::string(2u << 20, '\0'); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(File());
        for (const auto& copy : SetAside())
            fs::remove(copy);
        c.make(File());
        engine::LogCapture log;
        engine.LoadSceneNow(1); // would hang on the FIFO or exhaust memory on /dev/zero
        EXPECT_NE(LoadingError(log), "");
        ExpectFreshRecord();
        EXPECT_EQ(SetAside().size(), c.setAside ? 1u : 0u);
        if (c.setAside) {
            EXPECT_EQ(fs::file_size(SetAside()[0]), 2u << 20);
        }
        GlobalVariables::GameData.reset();
    }
}

// A directory in the way of every write: the game goes on, logs the failure
// once, keeps the record and writes it as soon as it can.
TEST_F(SaveFaultsTest, FailedSavesAreLoggedOnceAndTriedAgain) {
    fs::create_directory(File());
    engine::LogCapture log;
    engine.LoadSceneNow(1); // the fresh record cannot be written either
    ExpectFreshRecord();
    GlobalVariables::GameData->LevelNumber = 4;
    for (int i = 0; i < 3; ++i)
        SaveLoadController::Instance->SaveGameData();
    engine.Quit();
    EXPECT_EQ(SavingErrors(log), 1u);
    EXPECT_EQ(engine::WriteFailures::Count(), 5); // load, three saves, quit
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 4);

    fs::remove(File());
    SaveLoadController::Instance->SaveGameData();
    EXPECT_EQ(engine::nrbf::Decode<GameData>(engine::ReadWholeFile(File()))->LevelNumber, 4);
}

// A full disk (here a file-size limit) fails the write half way; the last
// good file stays as it was.
TEST_F(SaveFaultsTest, FailedSaveLeavesTheLastGoodFileUntouched) {
    GameData good{CameraTuning{}};
    good.LevelNumber = 9;
    engine::WriteFileAtomically(File(), Bytes(good));
    engine.LoadSceneNow(1);
    ASSERT_EQ(GlobalVariables::GameData->LevelNumber, 9);
    GlobalVariables::GameData->LevelNumber = 10;

    rlimit saved{};
    ::getrlimit(RLIMIT_FSIZE, &saved);
    auto previous = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 100;
    ::setrlimit(RLIMIT_FSIZE, &small);
    engine::LogCapture log;
    SaveLoadController::Instance->SaveGameData();
    SaveLoadController::Instance->SaveGameData(); // the same fault: not logged again
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previous);

    EXPECT_EQ(SavingErrors(log), 1u);
    EXPECT_EQ(Read(File()), [&] {
        const auto b = Bytes(good);
        return std::string(b.begin(), b.end());
    }());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Path()), {}), 1); // no temporary left

    // The next scene goes on with the record in memory, newer than the file, and writes it.
    engine.LoadSceneNow(1);
    EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 10);
    EXPECT_EQ(engine::nrbf::Decode<GameData>(engine::ReadWholeFile(File()))->LevelNumber, 10);
}

// A record grown past what the reader accepts (a level order of 2 MB) is not
// written: the last good file stays, and the record stays in memory.
TEST_F(SaveFaultsTest, RecordTooLargeToReadBackIsNotWritten) {
    GameData good{CameraTuning{}};
    good.LevelNumber = 9;
    engine::WriteFileAtomically(File(), Bytes(good));
    engine.LoadSceneNow(1);
    ASSERT_EQ(GlobalVariables::GameData->LevelNumber, 9);
    GlobalVariables::GameData->Settings->RemoteLevelOrder = std::string(size_t(1) << 21, '1');
    engine::LogCapture log;
    SaveLoadController::Instance->SaveGameData();
    ASSERT_EQ(SavingErrors(log), 1u);
    for (const auto& text : log.Texts()) {
        if (text.rfind("Game Data Saving Error = ", 0) == 0) {
            EXPECT_NE(text.find("1048576 a save file may have"), std::string::npos) << text;
        }
    }
    EXPECT_EQ(engine::nrbf::Decode<GameData>(engine::ReadWholeFile(File()))->LevelNumber, 9);
    EXPECT_EQ(GlobalVariables::GameData->Settings->RemoteLevelOrder->size(), size_t(1) << 21);
}

TEST_F(SaveFaultsTest, PointsOutOfRangeAreBroughtBackWithOneLine) {
    const std::vector<std::pair<float, float>> cases = {
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
        {-std::numeric_limits<float>::infinity(), 0.0f},
        {-5.0f, 0.0f},
        {std::numeric_limits<float>::infinity(), std::numeric_limits<float>::max()},
        {12.5f, 12.5f}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        GameData record{CameraTuning{}};
        record.points = stored;
        engine::WriteFileAtomically(File(), Bytes(record));
        engine::LogCapture log;
        engine.LoadSceneNow(1);
        EXPECT_EQ(GlobalVariables::GameData->points, loaded);
        EXPECT_EQ(log.Lines().size(), stored == loaded ? 0u : 1u);
        GlobalVariables::GameData.reset();
    }
}

TEST_F(SaveFaultsTest, LevelNumbersOutOfRangeAreBroughtBackWithOneLine) {
    const std::vector<std::pair<int32_t, int32_t>> cases = {
        {-5, 0},
        {-1, 0},
        {0, 0},
        {-2147483647 - 1, 0},
        {2147483647, GameData::MaxLevelNumber},
        {GameData::MaxLevelNumber + 1, GameData::MaxLevelNumber},
        {GameData::MaxLevelNumber, GameData::MaxLevelNumber},
        {GameData::MaxLevelNumber - 1, GameData::MaxLevelNumber - 1},
        {7, 7}};
    for (const auto& [stored, loaded] : cases) {
        SCOPED_TRACE(stored);
        GameData record{CameraTuning{}};
        record.LevelNumber = stored;
        engine::WriteFileAtomically(File(), Bytes(record));
        engine::LogCapture log;
        engine.LoadSceneNow(1);
        EXPECT_EQ(GlobalVariables::GameData->LevelNumber, loaded);
        EXPECT_EQ(log.Lines().size(), stored == loaded ? 0u : 1u);
        GlobalVariables::GameData.reset();
    }
}

// A run killed while saving leaves its temporary; the next start removes it,
// but never a file of the player's, whatever its name.
TEST_F(SaveFaultsTest, StartUpRemovesOrphanTemporariesOnly) {
    const fs::path orphan = dir.Path() / ".GameData.qrln.a1B2c3.partial";
    std::ofstream(orphan) << "half a record";
    fs::last_write_time(orphan, fs::file_time_type::clock::now() - std::chrono::hours(1));
    for (const char* player : {"GameData.qrln.a1B2c3", "GameData.qrln.keepme-not-a-temporary"}) {
        std::ofstream(dir.Path() / player) << "x";
        fs::last_write_time(dir.Path() / player,
                            fs::file_time_type::clock::now() - std::chrono::hours(1));
    }
    engine.LoadSceneNow(1);
    EXPECT_FALSE(fs::exists(orphan));
    EXPECT_TRUE(fs::exists(dir.Path() / "GameData.qrln.a1B2c3"));
    EXPECT_TRUE(fs::exists(dir.Path() / "GameData.qrln.keepme-not-a-temporary"));
}

namespace {

// The record as a newer version of the game might write it: one member more.
struct NewerGameData {
    std::shared_ptr<SettingsData> Settings;
    std::shared_ptr<PlayerData> Player;
    std::shared_ptr<ItemData> itemData;
    int32_t LevelNumber = 0;
    float points = 0.0f;
    int32_t Gems = 0;

    explicit NewerGameData(const GameData& from)
        : Settings(from.Settings), Player(from.Player), itemData(from.itemData),
          LevelNumber(from.LevelNumber), points(from.points) {}
    explicit NewerGameData(engine::nrbf::EmptyTag) {}
    static constexpr std::string_view ClassName = "GameData";
    static constexpr auto Fields() {
        using engine::nrbf::Field;
        return std::tuple{Field("Settings", &NewerGameData::Settings),
                          Field("Player", &NewerGameData::Player),
                          Field("itemData", &NewerGameData::itemData),
                          Field("LevelNumber", &NewerGameData::LevelNumber),
                          Field("points", &NewerGameData::points),
                          Field("Gems", &NewerGameData::Gems)};
    }
};

} // namespace

// A save a newer version of the game wrote is the player's progress, not
// damage: run after run, with saves asked for, scene loads, pauses and damaged
// copies set aside before it, it stays byte for byte where it is, is never set
// aside (so never among the copies that newer set-asides delete), and each run
// says so and plays from a fresh record that goes on across scene loads.
TEST_F(SaveFaultsTest, ASaveOfANewerVersionIsKeptUntouchedRunAfterRun) {
    GameData progress{CameraTuning{}};
    progress.LevelNumber = 40;
    std::vector<uint8_t> newerFormat = Bytes(progress);
    newerFormat[13] = 1; // format version 1.1
    NewerGameData newer(progress);
    newer.Gems = 5;
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"format version 1.1 is newer", newerFormat},
        {"member this program does not know ('Gems')",
         engine::nrbf::Encode(newer, kSaveLibraryName)},
    };
    for (const auto& [reason, bytes] : cases) {
        SCOPED_TRACE(reason);
        for (const auto& e : fs::directory_iterator(dir.Path()))
            fs::remove(e.path());
        // Damaged copies set aside earlier; three are kept, the oldest go first.
        for (int start = 1; start <= 3; ++start) {
            std::ofstream(File()) << "junk " << start;
            engine.LoadSceneNow(1);
            GlobalVariables::GameData.reset();
        }
        const auto asideBefore = SetAside();
        engine::WriteFileAtomically(File(), bytes);
        const std::string kept(bytes.begin(), bytes.end());
        for (int run = 1; run <= 5; ++run) {
            engine::LogCapture log;
            engine.LoadSceneNow(1);
            const std::string error = LoadingError(log);
            EXPECT_NE(error.find(reason), std::string::npos) << error;
            EXPECT_NE(error.find("kept untouched"), std::string::npos) << error;
            ExpectFreshRecord();
            EXPECT_TRUE(SaveLoadController::NewerFileKept());
            GlobalVariables::GameData->LevelNumber = 3;
            SaveLoadController::Instance->SaveGameData();
            engine.LoadSceneNow(1); // the next level: the run's record goes on
            EXPECT_EQ(GlobalVariables::GameData->LevelNumber, 3);
            engine.SetApplicationPaused(true); // saves, as a phone sending the game away does
            engine.SetApplicationPaused(false);
            EXPECT_EQ(Read(File()), kept);
            EXPECT_EQ(SetAside(), asideBefore);
            EXPECT_EQ(SavingErrors(log), 0u);
            GlobalVariables::GameData.reset();
        }
        // Once the newer file is gone, saving is back.
        fs::remove(File());
        engine.LoadSceneNow(1);
        EXPECT_FALSE(SaveLoadController::NewerFileKept());
        EXPECT_TRUE(fs::exists(File()));
        GlobalVariables::GameData.reset();
    }
}
