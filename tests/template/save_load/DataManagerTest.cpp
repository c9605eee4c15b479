#include "engine/platform/AtomicFile.h"
#include "engine/platform/Preferences.h"
#include "support/TempDataDir.h"
#include "template/save_load/DataManagerFacadeAdapter.h"
#include "template/save_load/GameData.h"
#include "template/save_load/PlayerPrefManagerFacade.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <unistd.h>

using Quorlan::SaveLoadManager::DataManager;

namespace {

GameData Record(int32_t level) {
    GameData data(CameraTuning{});
    data.LevelNumber = level;
    return data;
}

std::string LoadError(DataManagerFacadeAdapter& store) {
    try {
        store.Load<GameData>("GameData");
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

size_t FilesIn(const std::filesystem::path& dir) {
    return size_t(std::distance(std::filesystem::directory_iterator(dir), {}));
}

} // namespace

TEST(DataManager, SavesToTheNamedFileAndLoadsItBack) {
    TempDataDir dir;
    DataManagerFacadeAdapter store;
    store.Save(Record(7), "GameData");
    EXPECT_TRUE(std::filesystem::exists(dir.Path() / "GameData.qrln"));
    EXPECT_EQ(FilesIn(dir.Path()), 1u); // no temporary left behind
    EXPECT_EQ(store.Load<GameData>("GameData")->LevelNumber, 7);
}

TEST(DataManager, ReplacesALongerFileInsteadOfWritingOverIt) {
    TempDataDir dir;
    const auto path = dir.Path() / "GameData.qrln";
    std::ofstream(path) << std::string(5000, 'x');
    DataManagerFacadeAdapter store;
    store.Save(Record(1), "GameData");
    EXPECT_LT(std::filesystem::file_size(path), 5000u);
}

TEST(DataManager, LoadFailuresNameTheFileAndTheFault) {
    TempDataDir dir;
    DataManagerFacadeAdapter store;
    EXPECT_NE(LoadError(store).find("does not exist"), std::string::npos);

    store.Save(Vector3DataType(1, 2, 3), "GameData");
    const std::string wrongClass = LoadError(store);
    EXPECT_NE(
        wrongClass.find("GameData.qrln: root is of class 'Vector3DataType', expected 'GameData'"),
        std::string::npos)
        << wrongClass;

    std::ofstream(dir.Path() / "GameData.qrln") << "junk";
    EXPECT_NE(LoadError(store).find("expected a SerializedStreamHeader record"), std::string::npos);
}

// A process killed at any moment of a save leaves the old or the new record,
// never a damaged one; the temporary it may leave is removed at the next start.
// The child tells over a pipe when its first save is done, so every kill lands
// in a later save whatever the machine's load (a fixed delay did not always
// give the child time for one fsync).
TEST(DataManager, KilledWhileSavingLeavesAWholeRecordAndNoTemporary) {
    TempDataDir dir;
    DataManagerFacadeAdapter store;
    store.Save(Record(0), "GameData");
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicroseconds(0, 3000);
    for (int round = 0; round < 40; ++round) {
        int saved[2];
        ASSERT_EQ(pipe(saved), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(saved[0]);
            fcntl(saved[1], F_SETFL, O_NONBLOCK); // never wait for the reader
            DataManagerFacadeAdapter writer;
            for (int32_t level = 1;; ++level) {
                writer.Save(Record(level), "GameData");
                [[maybe_unused]] auto ignored = write(saved[1], "s", 1);
            }
        }
        close(saved[1]);
        char first;
        ASSERT_EQ(read(saved[0], &first, 1), 1); // one whole save done
        usleep(useconds_t(delayMicroseconds(random)));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(saved[0]);
        const auto record = store.Load<GameData>("GameData"); // throws if damaged
        ASSERT_TRUE(record);
        EXPECT_GT(record->LevelNumber, 0);
    }
    // What a later start does: the killed writers' temporaries are all older than it.
    engine::RemoveStaleTemporaries(DataManager::PathFor("GameData"),
                                   std::filesystem::file_time_type::clock::now() +
                                       std::chrono::minutes(1));
    EXPECT_EQ(FilesIn(dir.Path()), 1u);
}

TEST(PlayerPrefManager, StoresTheLevelUnderCurrentLevel) {
    TempDataDir dir;
    Quorlan::SaveLoadManager::PlayerPrefManagerFacade prefs;
    EXPECT_EQ(prefs.LoadLevelProgress(), 1);
    EXPECT_EQ(engine::Preferences::Shared().GetInt("CurrentLevel"), 1);
    prefs.SaveLevelProgress(9);
    EXPECT_EQ(prefs.LoadLevelProgress(), 9);
}
