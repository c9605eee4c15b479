// Runs the `cashier levels` program against a local sheet service.
#include "template/levels/LevelData.h"
#include "template/levels/LocalSheetServer.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

using namespace levelstest;
namespace fs = std::filesystem;

namespace {

// Runs the real program through the shell against a throwaway asset tree and a server living in
// the test process, then checks the exit code, the printed text and the records left in the tree.
// A test first registers an answer under a sheet id, then passes Run the command that Import
// builds for the same id. Run leaves the two output streams in out and err, which the next Run
// overwrites, so checks must come before it.
class LevelsCommand : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests running at the same time in separate trees;
        // remove_all clears what an earlier process with the same id may have left.
        assets = fs::temp_directory_path() /
                 ("cashier-levels-command-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(assets);
        fs::create_directories(assets / "Resources" / "LevelScriptable");
    }
    void TearDown() override { fs::remove_all(assets); }

    // Runs the program with the access key in its environment; returns its exit code.
    int Run(const std::string& arguments) {
        // Paths are wrapped in single quotes, so a quote inside one would break the command. The
        // out and err files sit beside Resources, where the checks for an empty LevelScriptable
        // folder don't see them.
        std::string command = "SHEETS_API_KEY='" + std::string(kKey) + "' '" CASHIER_PROGRAM "' " +
                              arguments + " --resources '" + assets.string() + "' >'" +
                              (assets / "out").string() + "' 2>'" + (assets / "err").string() + "'";
        int status = std::system(command.c_str());
        out = Read(assets / "out");
        err = Read(assets / "err");
        // An exit code exists only after a normal exit. The -1 for anything else also passes a
        // check for non-zero, so the checks on err are what tell a refusal from a crash.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    static std::string Read(const fs::path& file) {
        std::stringstream text;
        // An empty file sets the stream's fail bit here, but str() still returns an empty string.
        text << std::ifstream(file).rdbuf();
        return text.str();
    }
    std::string Import(const std::string& sheetId) {
        return "levels import --sheet-id " + sheetId + " --sheet-name 'Level 1' --base-url '" +
               server.BaseAddress() + "'";
    }

    // The refused sheets below spell this key out in their cells, so a change here must be made
    // there too.
    static constexpr const char* kKey = "cmd-key-1234";
    LocalSheetServer server;
    fs::path assets;
    std::string out;
    std::string err;
};

} // namespace

TEST_F(LevelsCommand, ImportStoresTheNextRecordWithTheCellsJoinedBySlashes) {
    // With Level-1 present, the import has to number its record 2.
    std::ofstream(assets / "Resources" / "LevelScriptable" / "Level-1.json")
        << LevelData{1, 1, "0,0,0"}.ToJson().dump();
    server.Answer("good", {200, R"({"values": [["1,0,0", "2,1,1"], ["4,0,0", "3,0,0"],
                                               ["0,0,0", "2,3,0"]]})"});
    ASSERT_EQ(Run(Import("good")), 0) << err;
    fs::path record = assets / "Resources" / "LevelScriptable" / "Level-2.json";
    EXPECT_EQ(out, record.string() + "\n");
    nlohmann::json stored = nlohmann::json::parse(Read(record));
    // Two columns by three rows, with the cells joined row by row.
    EXPECT_EQ(LevelData::FromJson(stored),
              (LevelData{2, 3, "1,0,0/2,1,1/4,0,0/3,0,0/0,0,0/2,3,0"}));
    EXPECT_EQ(server.LastRequest().key, kKey);
    EXPECT_EQ((out + err).find(kKey), std::string::npos);

    ASSERT_EQ(Run("levels show 2"), 0) << err;
    EXPECT_EQ(out, "1,0,0 2,1,1\n4,0,0 3,0,0\n0,0,0 2,3,0\n");
    ASSERT_EQ(Run("levels generate 2"), 0) << err;
    EXPECT_NE(out.find("OverrideLevel gives back the same text"), std::string::npos) << out;
}

TEST_F(LevelsCommand, AFailedImportExitsNonZeroAfterTheErrorLineAndStoresNothing) {
    // The error body echoes the key, so printing it unmasked would fail the check on err.
    server.Answer("forbidden", {403, std::string("{\"error\": \"") + kKey + "\"}"});
    EXPECT_NE(Run(Import("forbidden")), 0);
    EXPECT_NE(err.find("ERROR: HTTP/1.1 403 Forbidden"), std::string::npos) << err;
    EXPECT_EQ(out, "");
    EXPECT_EQ((out + err).find(kKey), std::string::npos) << err;
    EXPECT_TRUE(fs::is_empty(assets / "Resources" / "LevelScriptable"));

    EXPECT_NE(Run("levels generate ../../x"), 0);
    EXPECT_NE(err.find("must not contain a path separator"), std::string::npos) << err;
}

// The service leaves out trailing empty cells, so short rows are the common
// damage; none of these sheets may be stored as a grid.
TEST_F(LevelsCommand, ASheetThatIsNoWholeGridOfTileCodesIsRefusedAndNothingStored) {
    // 101 rows of 100 cells make 10100 tiles, one row over the limit of 10000.
    std::string huge = "[";
    for (int r = 0; r < 101; ++r)
        huge += std::string(r ? "," : "") + "[" + [] {
            std::string row;
            for (int c = 0; c < 100; ++c)
                row += std::string(c ? "," : "") + "\"0,0,0\"";
            return row;
        }() + "]";
    huge += "]";
    // Each reason is a fragment expected in err. The 5000-letter cell is cut to 57 letters plus
    // three dots, 60 characters, which drops the escape sequence at its end.
    const std::vector<std::pair<std::string, std::string>> sheets = {
        {R"([["1,0,0", "1,0,0"], ["2,0,0"]])", "row 2 has 1 cells, the first row 2"},
        {R"([["1,0,0", "1,0,0"], ["2,0,0"], ["3,0,0", "4,0,0"]])", "row 2 has 1 cells"},
        {R"([["1,0,0"], ["2,0,0", "3,0,0"]])", "row 2 has 2 cells, the first row 1"},
        {R"([["1,0,0", "x"]])", "row 1, column 2 ('x') is not a tile code"},
        {R"([["1,0,0", ""]])", "row 1, column 2 ('') is not a tile code"},
        {R"([["01,0,0"]])", "row 1, column 1 ('01,0,0') is not a tile code"},
        {R"([["1,0,0/2,0,0"]])", "do not make a 1 x 1 grid"},
        // Outside text in the message: never the key, never more than a short excerpt.
        {R"([["1,0,0", "cmd-key-1234"]])", "row 1, column 2 ('***') is not a tile code"},
        {R"([["1,0,0", "a CMD-KEY-1234 b"]])", "row 1, column 2 ('a *** b') is not a tile code"},
        {"[[\"1,0,0\", \"" + std::string(5000, 'y') + "\\u001b[2J\"]]",
         "row 1, column 2 ('" + std::string(57, 'y') + "...') is not a tile code"},
        {huge, "more than the 10000 tiles"},
    };
    for (size_t i = 0; i < sheets.size(); ++i) {
        const auto& [values, reason] = sheets[i];
        const std::string id = "sheet" + std::to_string(i);
        server.Answer(id, {200, "{\"values\": " + values + "}"});
        EXPECT_NE(Run(Import(id)), 0) << values.substr(0, 60);
        EXPECT_NE(err.find("ERROR: "), std::string::npos) << err;
        EXPECT_NE(err.find(reason), std::string::npos) << err.substr(0, 500);
        EXPECT_EQ(err.find(kKey), std::string::npos) << err;
        EXPECT_LT(err.size(), 2000u);
        EXPECT_EQ(out, "");
        // The tree is shared by the whole loop, so this must hold after each sheet.
        EXPECT_TRUE(fs::is_empty(assets / "Resources" / "LevelScriptable")) << values;
    }
}

TEST_F(LevelsCommand, ShowOfARecordWithAMalformedCodeNameExitsNonZero) {
    // Written straight to disk, the record bypasses the import's checks; its second tile, 'x,0',
    // lands in row 1, column 2 of the 2 x 1 grid.
    std::ofstream(assets / "Resources" / "LevelScriptable" / "Level-1.json")
        << LevelData{2, 1, "1,0,0/x,0"}.ToJson().dump();
    EXPECT_NE(Run("levels show 1"), 0);
    EXPECT_NE(err.find("row 1, column 2 ('x,0') is malformed"), std::string::npos) << err;
    EXPECT_NE(Run("levels show ../1"), 0);
}
