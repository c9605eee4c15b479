// Copies set aside in different seconds, without waiting for seconds to pass:
// the clocks SetFileAside reads are set by the test. The names follow the
// wall clock (a counter within one second), and which copies are kept follows
// when the file system recorded each move, seconds before nanoseconds.
#include "engine/platform/AtomicFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace {

// 2026-12-25 20:51:47 UTC.
constexpr int64_t kChristmas = 1798231907;

class SetAsideAcrossSeconds : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "cashier-aside-XXXXXX").string();
        dir_ = ::mkdtemp(pattern.data());
        engine::SetSetAsideClocks(
            {[this] { return now_; },
             [this](const fs::path& copy) {
                 // A copy not seen before was moved just now.
                 return moved_.try_emplace(copy.filename().string(), movedNow_).first->second;
             }});
    }
    void TearDown() override {
        engine::SetSetAsideClocks({});
        fs::remove_all(dir_);
    }
    // Writes the save and sets it aside at wall-clock second `now` and file
    // system time `seconds`.`nanoseconds`; returns the copy's name.
    std::string SetAsideAt(int64_t now, int64_t seconds, long nanoseconds, size_t keep) {
        now_ = now;
        movedNow_ = {seconds, nanoseconds};
        std::ofstream(dir_ / "GameData.qrln") << "damaged at " << seconds;
        return engine::SetFileAside(dir_ / "GameData.qrln", "damaged", keep).filename().string();
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir_))
            names.insert(e.path().filename().string());
        return names;
    }

    fs::path dir_;
    int64_t now_ = 0;
    std::pair<int64_t, long> movedNow_;
    std::map<std::string, std::pair<int64_t, long>> moved_;
};

TEST_F(SetAsideAcrossSeconds, NamesCarryTheSecondAndCountWithinIt) {
    EXPECT_EQ(SetAsideAt(kChristmas, 10, 0, 9), "GameData.qrln.damaged-20261225T205147Z");
    EXPECT_EQ(SetAsideAt(kChristmas, 11, 0, 9), "GameData.qrln.damaged-20261225T205147Z-1");
    EXPECT_EQ(SetAsideAt(kChristmas, 12, 0, 9), "GameData.qrln.damaged-20261225T205147Z-2");
    // The next second starts its own count; the one after a day and a year, too.
    EXPECT_EQ(SetAsideAt(kChristmas + 1, 13, 0, 9), "GameData.qrln.damaged-20261225T205148Z");
    EXPECT_EQ(SetAsideAt(kChristmas + 86400 * 7, 14, 0, 9),
              "GameData.qrln.damaged-20270101T205147Z");
    // A copy put back by hand with a high counter: the count goes on above it.
    std::ofstream(dir_ / "GameData.qrln.damaged-20261225T205148Z-41") << "put back";
    EXPECT_EQ(SetAsideAt(kChristmas + 1, 15, 0, 9), "GameData.qrln.damaged-20261225T205148Z-42");
    EXPECT_EQ(Names().size(), 7u);
}

// Moved at 100.9 s, 101.1 s and 101.2 s: the second decides before the
// nanoseconds, so the copy of second 100 is the oldest though its nanoseconds
// are the largest.
TEST_F(SetAsideAcrossSeconds, TheOldestByTheSecondOfItsMoveGoesFirst) {
    const std::string first = SetAsideAt(kChristmas, 100, 900'000'000, 3);
    const std::string second = SetAsideAt(kChristmas + 1, 101, 100'000'000, 3);
    const std::string third = SetAsideAt(kChristmas + 1, 101, 200'000'000, 2);
    EXPECT_EQ(Names(), (std::set<std::string>{second, third}));
    // Within one second the nanoseconds decide, whatever the names say: a wall
    // clock set back a year names the newest copy as the oldest.
    const std::string fourth = SetAsideAt(kChristmas - 86400 * 365, 101, 150'000'000, 3);
    const std::string fifth = SetAsideAt(kChristmas - 86400 * 365, 102, 0, 2);
    EXPECT_EQ(Names(), (std::set<std::string>{third, fifth})) << fourth;
}

// Copies the file system records at one instant (a coarse clock) are told
// apart by their names: the stamp, then the counter.
TEST_F(SetAsideAcrossSeconds, CopiesMovedAtOneInstantAreOrderedByName) {
    const std::string a = SetAsideAt(kChristmas + 2, 7, 5, 9);
    const std::string b = SetAsideAt(kChristmas + 1, 7, 5, 9); // an earlier stamp
    const std::string c = SetAsideAt(kChristmas + 1, 7, 5, 9); // the same, counted on
    ASSERT_EQ(c, b + "-1");
    const std::string d = SetAsideAt(kChristmas + 3, 7, 5, 3);
    // By name b < c < a: b goes, a and c stay with the new one.
    EXPECT_EQ(Names(), (std::set<std::string>{a, c, d}));
    const std::string e = SetAsideAt(kChristmas + 4, 7, 5, 2);
    EXPECT_EQ(Names(), (std::set<std::string>{d, e}));
}

} // namespace
