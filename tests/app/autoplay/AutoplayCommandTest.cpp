// The `cashier autoplay` program, run as a player or CI would run it.
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>

namespace {

// Runs the program with `arguments`; returns its standard output and sets the exit status.
std::string RunProgram(const std::string& arguments, int& status) {
    // Standard error is dropped unless the arguments send it somewhere.
    const bool keepErrors = arguments.find(" 2> ") != std::string::npos;
    std::string command =
        std::string(CASHIER_PROGRAM) + " " + arguments + (keepErrors ? "" : " 2>/dev/null");
    return CommandOutput(command, status);
}

std::vector<nlohmann::json> JsonLines(const std::string& text) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(nlohmann::json::parse(line));
    return lines;
}

int SavedLevel(const std::filesystem::path& dir, int& status) {
    auto dump = RunProgram("save dump " + (dir / "GameData.qrln").string(), status);
    return nlohmann::json::parse(dump)["LevelNumber"].get<int>();
}

} // namespace

TEST(AutoplayCommand, PlaysLevelsForRealAndASecondRunGoesOnFromTheSave) {
    TempDataDir dir;
    const std::string where = " --data-dir " + dir.Path().string();
    int status = 0;
    auto levels = JsonLines(RunProgram("autoplay --levels 3 --json --seed 7" + where, status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(levels.size(), 3u);
    // Worked out by hand from the shipped content, for a finger held all the time at 60 fps:
    //  price   the cheapest product of the level (Game.json "Levels"[n].Products), which
    //          autoplay taps: 30, 65, 75.
    //  pieces  ceil(price / piece value), the value being Gameplay.json MoneyValues[Amount
    //          level]: 30 / 0.25 = 120, 65 / 0.3 = 216.7 -> 217, 75 / 0.3 = 250.
    //  bursts  ceil(pieces / MoneyCounts[Speed level]) (1, 2, 3 pieces a burst): 120, 109, 84.
    //          A touching coin burst comes every 10 frames (0.15 s, strictly exceeded), so
    //          pay_seconds = (10 x bursts - 1) / 60: 19.983, 18.150, 13.983.
    //  points  carried - spent + ticks x (Points level + 1); income runs 10 x bursts + 1
    //          frames and ticks every 30 (0.5 s): 40 ticks, 36, 28.
    //          Level 1: 0 + 40 = 40. Before level 2 autoplay buys every affordable upgrade,
    //          cheapest first (Speed first on a tie): Speed 20, then Amount 20 -> 0 + 36 = 36.
    //          Before level 3: Speed 24 (Amount costs 24 too but only 12 are left, Points 25)
    //          -> 12 + 28 = 40.
    //  upgrades the levels bought so far: S0 A0 P0, S1 A1 P0, S2 A1 P0.
    const struct {
        int price, pieces;
        double paySeconds;
        double points;
        int speed, amount, pointsLevel;
    } expected[] = {
        {30, 120, 19.983, 40, 0, 0, 0},
        {65, 217, 18.150, 36, 1, 1, 0},
        {75, 250, 13.983, 40, 2, 1, 0},
    };
    for (int i = 0; i < 3; ++i) {
        const auto& l = levels[i];
        const auto& e = expected[i];
        SCOPED_TRACE(l.dump());
        EXPECT_EQ(l["level"], i + 1);
        EXPECT_EQ(l["price"], e.price);
        EXPECT_EQ(l["pieces"], e.pieces);
        EXPECT_NEAR(l["pay_seconds"].get<double>(), e.paySeconds, 0.001);
        EXPECT_EQ(l["points"].get<double>(), e.points);
        EXPECT_EQ(l["upgrades"]["Speed"], e.speed);
        EXPECT_EQ(l["upgrades"]["Amount"], e.amount);
        EXPECT_EQ(l["upgrades"]["Points"], e.pointsLevel);
        // Nearly everything paid lies on the counter at the win.
        EXPECT_GE(l["on_counter"].get<int>(), l["pieces"].get<int>() * 0.9);
        // Once the air is clear, all of it: nothing left the counter, and the pile has a shape.
        EXPECT_GE(l["dropped"].get<int>(), l["pieces"].get<int>());
        EXPECT_GE(l["landed"].get<int>(), l["dropped"].get<int>() * 0.96);
        EXPECT_EQ(l["off_counter"], 0);
        EXPECT_GT(l["pile_spread_m"].get<double>(), 0.05);
        EXPECT_GT(l["pile_height_m"].get<double>(), 0.01);
        // The frame times are reported beside it, by the wall clock and by the
        // thread's own; their size is the benchmarks' business.
        EXPECT_GT(l["mean_frame_ms"].get<double>(), 0);
        EXPECT_GE(l["slowest_frame_ms"].get<double>(), l["mean_frame_ms"].get<double>());
        EXPECT_GT(l["cpu_mean_frame_ms"].get<double>(), 0);
        EXPECT_GE(l["cpu_slowest_frame_ms"].get<double>(), l["cpu_mean_frame_ms"].get<double>());
    }
    EXPECT_EQ(SavedLevel(dir.Path(), status), 4);

    RunProgram("autoplay --levels 1" + where, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(SavedLevel(dir.Path(), status), 5);

    // What the analytics SDKs would have been sent: START and COMPLETE of every level.
    std::ifstream log(dir.Path() / "analytics.jsonl");
    std::map<std::string, int> started, completed;
    for (std::string line; std::getline(log, line);) {
        auto j = nlohmann::json::parse(line);
        if (j["sdk"] != "primary-analytics" || j["operation"] != "progression-event") continue;
        int status = j["arguments"]["status"];
        (status == 1 ? started : completed)[j["name"].get<std::string>()]++;
    }
    for (int level = 1; level <= 4; ++level) {
        EXPECT_EQ(started["Level " + std::to_string(level)], 1) << level;
        EXPECT_EQ(completed["Level " + std::to_string(level)], 1) << level;
    }
}

// The full simulation (no piece held at rest) pays the same price with the
// same pieces, and piles them much as the game does.
TEST(AutoplayCommand, TheFullSimulationPaysAlikeAndPilesAlike) {
    TempDataDir held, full;
    int status = 0;
    auto game = JsonLines(RunProgram(
        "autoplay --levels 1 --json --seed 7 --data-dir " + held.Path().string(), status));
    ASSERT_EQ(status, 0);
    auto reference = JsonLines(RunProgram(
        "autoplay --levels 1 --json --seed 7 --full-simulation --data-dir " + full.Path().string(),
        status));
    ASSERT_EQ(status, 0);
    ASSERT_EQ(game.size(), 1u);
    ASSERT_EQ(reference.size(), 1u);
    const auto &g = game[0], &f = reference[0];
    SCOPED_TRACE(g.dump() + "\n" + f.dump());
    EXPECT_EQ(g["pieces"], f["pieces"]);
    EXPECT_EQ(f["off_counter"], 0);
    EXPECT_NEAR(g["pile_spread_m"].get<double>() / f["pile_spread_m"].get<double>(), 1, 0.2);
    EXPECT_NEAR(g["pile_height_m"].get<double>() / f["pile_height_m"].get<double>(), 1, 0.2);
}

TEST(AutoplayCommand, PayingWithoutTouchingTakesLongerThanHolding) {
    TempDataDir held, untouched;
    int status = 0;
    auto withFinger = JsonLines(
        RunProgram("autoplay --levels 1 --json --data-dir " + held.Path().string(), status));
    auto without = JsonLines(RunProgram(
        "autoplay --levels 1 --json --hold 0 --data-dir " + untouched.Path().string(), status));
    ASSERT_EQ(withFinger.size(), 1u);
    ASSERT_EQ(without.size(), 1u);
    EXPECT_GT(without[0]["pay_seconds"].get<double>(), withFinger[0]["pay_seconds"].get<double>());
}

TEST(AutoplayCommand, BadArgumentsExitNonZero) {
    int status = 0;
    RunProgram("autoplay --levels 0", status);
    EXPECT_NE(status, 0);
    RunProgram("screenshot --out /tmp/x.png --at paying", status); // paying needs the autoplay
    EXPECT_NE(status, 0);
    // The clips' sheet: a cell too small or too large, too few or too many frames.
    for (const char* args :
         {"--cell 32x400", "--cell 320x4000", "--cell 320", "--frames 1", "--frames 25"}) {
        RunProgram(std::string("clips --out /tmp/x.png ") + args, status);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << args << ": " << status;
    }
}

// Nothing can be written (the save, the store and the log are directories):
// play goes on from memory, and the run reports the failure and fails at the end.
TEST(AutoplayCommand, UnwritableFilesDoNotStopPlayButFailTheRun) {
    TempDataDir dir;
    for (const char* name : {"GameData.qrln", "preferences.json", "analytics.jsonl"})
        std::filesystem::create_directory(dir.Path() / name);
    const auto errors = dir.Path().parent_path() / (dir.Path().filename().string() + ".err");
    int status = 0;
    auto levels = JsonLines(RunProgram("autoplay --levels 2 --json --seed 7 --data-dir " +
                                           dir.Path().string() + " 2> " + errors.string(),
                                       status));
    EXPECT_NE(status, 0);
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[1]["level"], 2); // the level number lived on in memory
    std::ifstream in(errors);
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    std::filesystem::remove(errors);
    for (const char* line :
         {"Game Data Saving Error = ", "Analytics Log Writing Error = ", "file writes failed"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
}

// `reset --game` takes the level back to the first and keeps the points;
// `reset --all` leaves a fresh record (level 0 reads as the start), points gone.
TEST(ResetCommand, GameKeepsThePointsAndAllDoesNot) {
    for (const char* what : {"--game", "--all"}) {
        SCOPED_TRACE(what);
        TempDataDir dir;
        const std::string where = " --data-dir " + dir.Path().string();
        const auto json = dir.Path() / "record.json";
        std::ofstream(json) << R"({"LevelNumber": 5, "points": 100})";
        int status = 0;
        RunProgram("save write " + json.string() + " " + (dir.Path() / "GameData.qrln").string(),
                   status);
        ASSERT_EQ(status, 0);
        RunProgram(std::string("reset ") + what + where, status);
        ASSERT_EQ(status, 0);
        auto dump = nlohmann::json::parse(
            RunProgram("save dump " + (dir.Path() / "GameData.qrln").string(), status));
        const bool game = std::string(what) == "--game";
        EXPECT_EQ(dump["LevelNumber"], game ? 1 : 0);
        EXPECT_EQ(dump["points"], game ? 100.0 : 0.0);
    }
}
