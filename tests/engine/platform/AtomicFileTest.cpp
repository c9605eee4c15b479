// The hook after a file is replaced, which the browser back end uses to copy
// the data directory to the browser's storage: it must see every replacement,
// and only replacements that happened. And what the writer removes beside the
// files it replaces: only its own orphans and its oldest set-aside copies,
// never a file of the player's.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

class FileReplacedHook : public ::testing::Test {
protected:
    void SetUp() override {
        // Unique to this process: other clones on the machine run these same tests.
        std::string pattern = (fs::temp_directory_path() / "cashier-atomic-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        engine::SetFileReplacedHook([this](const fs::path& path) { seen_.push_back(path); });
    }
    void TearDown() override {
        engine::SetFileReplacedHook(nullptr);
        fs::remove_all(dir_);
    }
    fs::path dir_;
    std::vector<fs::path> seen_;
};

const std::vector<uint8_t> kBytes{1, 2, 3};

TEST_F(FileReplacedHook, SeesEachReplacementAfterTheNewContentsAreInPlace) {
    const fs::path file = dir_ / "GameData.qrln";
    engine::SetFileReplacedHook([&](const fs::path& path) {
        EXPECT_EQ(engine::ReadWholeFile(path), kBytes); // already renamed over the old file
        seen_.push_back(path);
    });
    engine::WriteFileAtomically(file, kBytes);
    engine::WriteFileAtomically(file, kBytes);
    EXPECT_EQ(seen_, (std::vector<fs::path>{file, file}));
}

TEST_F(FileReplacedHook, IsNotCalledWhenTheWriteFails) {
    EXPECT_THROW(engine::WriteFileAtomically(dir_ / "missing" / "GameData.qrln", kBytes),
                 std::system_error);
    EXPECT_TRUE(seen_.empty());
}

class FilesBesideTheSave : public FileReplacedHook {
protected:
    fs::path Make(const std::string& name, const std::string& text = "player's own") {
        std::ofstream(dir_ / name) << text;
        return dir_ / name;
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }
    static void Age(const fs::path& file, std::chrono::hours by) {
        fs::last_write_time(file, fs::file_time_type::clock::now() - by);
    }
    // Waits for the file system's clock to move past `file`'s change time, so
    // that the next file moved aside is recorded as later than it.
    static void AfterChangeOf(const fs::path& file) {
        struct stat before {
        }, now{};
        ::stat(file.c_str(), &before);
        const fs::path probe = file.string() + "-probe";
        do {
            std::ofstream(probe) << "x";
            ::stat(probe.c_str(), &now);
            fs::remove(probe);
        } while (now.st_ctim.tv_sec == before.st_ctim.tv_sec &&
                 now.st_ctim.tv_nsec == before.st_ctim.tv_nsec);
    }
};

TEST_F(FilesBesideTheSave, OnlyOrphanedTemporariesOfAnEarlierRunAreRemoved) {
    const fs::path save = Make("GameData.qrln", "the save");
    // Every name a player might give a copy, all older than this run.
    const std::vector<std::string> players = {"GameData.qrln.a1B2c3",
                                              "GameData.qrln.backup",
                                              "GameData.qrln.tmp",
                                              "GameData.qrln~",
                                              ".GameData.qrln.a1B2c3",
                                              "GameData.qrln.a1B2c3.partial",
                                              ".GameData.qrln.a1B2.partial",
                                              ".GameData.qrln.a1-2c3.partial",
                                              ".GameData.qrln.a1B2c3.partial~",
                                              ".Other.qrln.a1B2c3.partial",
                                              ".GameData.qrln.a1B2c3.PARTIAL",
                                              "GameData.qrln.damaged-mine"};
    for (const auto& name : players)
        Age(Make(name), std::chrono::hours(24));
    Age(Make(".GameData.qrln.Zz09aB.partial", "orphan"), std::chrono::hours(1));
    // Written during this run, perhaps by a second instance about to lock it.
    // (Stamped explicitly: the file system's clock is coarser than the
    // program's, so a file made just after the start may read as before it.)
    fs::last_write_time(Make(".GameData.qrln.n3wOne.partial", "in flight"),
                        engine::ProgramStart() + std::chrono::seconds(1));
    // Held by a writer that is still running.
    const fs::path held = Make(".GameData.qrln.hEld00.partial", "held");
    Age(held, std::chrono::hours(1));
    const int writer = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // A link in the shape of a temporary, pointing at a file of the player's.
    const fs::path target = Make("photo.png");
    fs::create_symlink(target, dir_ / ".GameData.qrln.l1nk00.partial");

    engine::RemoveStaleTemporaries(save);
    ::close(writer);

    std::set<std::string> expected(players.begin(), players.end());
    expected.insert({"GameData.qrln", ".GameData.qrln.n3wOne.partial",
                     ".GameData.qrln.hEld00.partial", "photo.png",
                     ".GameData.qrln.l1nk00.partial"});
    EXPECT_EQ(Names(), expected);
}

TEST_F(FilesBesideTheSave, WritesLeaveNoTemporaryAndTouchNoOtherFile) {
    const fs::path save = dir_ / "GameData.qrln";
    Make("GameData.qrln.tmp");
    Make("GameData.qrln.part");
    engine::WriteFileAtomically(save, kBytes);
    EXPECT_EQ(Names(),
              (std::set<std::string>{"GameData.qrln", "GameData.qrln.tmp", "GameData.qrln.part"}));
    EXPECT_EQ(engine::ReadWholeFile(dir_ / "GameData.qrln.tmp").size(), 12u);
}

// The copies kept are the newest by the time they were moved aside, whatever
// their names and file times say; the one just made is always among them.
TEST_F(FilesBesideTheSave, SetAsideKeepsTheNewestCopiesByWhenTheyWereMoved) {
    const fs::path save = dir_ / "GameData.qrln";
    // Moved aside in this order by earlier runs, under a clock that was wrong.
    const std::vector<std::string> earlier = {"GameData.qrln.damaged-20991231T235959Z",
                                              "GameData.qrln.damaged-20991231T235959Z-7",
                                              "GameData.qrln.damaged-19700101T000000Z"};
    for (size_t i = 0; i < earlier.size(); ++i) {
        const fs::path copy = Make(earlier[i], "earlier " + std::to_string(i));
        // File times stamped far in the future and the past change nothing.
        fs::last_write_time(copy, fs::file_time_type::clock::now() +
                                      std::chrono::hours(i == 0 ? 24 * 365 * 70 : -24 * 365));
        AfterChangeOf(copy);
    }
    // Names that look like copies but are not in the writer's shape.
    const std::vector<std::string> players = {
        "GameData.qrln.damaged-mine", "GameData.qrln.damaged-2024-01-01-backup",
        "GameData.qrln.damaged-20240101T000000Z-copy",
        "GameData.qrln.damaged-20240101T000000Z-1234567", "GameData.qrln.damaged-my-copy-of-it-ok"};
    for (const auto& name : players)
        Make(name);

    Make("GameData.qrln", "damaged now");
    const fs::path aside = engine::SetFileAside(save, "damaged", 3);
    std::set<std::string> expected(players.begin(), players.end());
    expected.insert({earlier[1], earlier[2], aside.filename().string()});
    EXPECT_EQ(Names(), expected);
    EXPECT_EQ(engine::ReadWholeFile(aside).size(), 11u);

    // Keeping one (or none) still keeps the copy just made.
    for (const size_t keep : {size_t(1), size_t(0)}) {
        AfterChangeOf(aside);
        Make("GameData.qrln", "damaged again");
        const fs::path last = engine::SetFileAside(save, "damaged", keep);
        std::set<std::string> left(players.begin(), players.end());
        left.insert(last.filename().string());
        EXPECT_EQ(Names(), left) << keep;
    }
}

} // namespace

// Only a regular file or a new path is replaced: what else is at the path stays
// what it is (a device node replaced by a file would be lost), a link's file is
// untouched, and the error names the path and its kind; nothing is left beside it.
TEST_F(FilesBesideTheSave, OnlyARegularFileOrANewPathIsReplaced) {
    const fs::path other = Make("elsewhere.txt", "the player's own");
    const struct {
        const char* kind;
        fs::path path;
        std::function<void(const fs::path&)> make;
    } cases[] = {
        {"a FIFO", dir_ / "fifo",
         [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }},
        {"a directory", dir_ / "folder", [](const fs::path& p) { fs::create_directory(p); }},
        {"a symbolic link", dir_ / "link",
         [&](const fs::path& p) { fs::create_symlink(other, p); }},
        {"a symbolic link", dir_ / "dangling",
         [](const fs::path& p) { fs::create_symlink("x", p); }},
        // A node of its own, never the system's: a writer at fault, run as
        // root, would replace the node it is given with a file.
        {"a character device", dir_ / "device",
         [](const fs::path& p) { ::mknod(p.c_str(), S_IFCHR | 0666, makedev(1, 3)); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        c.make(c.path);
        std::error_code absent;
        if (!fs::exists(fs::symlink_status(c.path, absent))) continue; // no device without root
        const auto type = fs::symlink_status(c.path).type();
        const auto before = Names();
        try {
            engine::WriteFileAtomically(c.path, kBytes);
            ADD_FAILURE() << "written";
        } catch (const std::system_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.path.string() + " is " + c.kind),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(fs::symlink_status(c.path).type(), type);
        EXPECT_EQ(Names(), before);
    }
    EXPECT_EQ(engine::ReadWholeFile(other).size(), std::string("the player's own").size());
    // A regular file and a new path are written as ever.
    EXPECT_NO_THROW(engine::WriteFileAtomically(other, kBytes));
    EXPECT_NO_THROW(engine::WriteFileAtomically(dir_ / "new", kBytes));
}
