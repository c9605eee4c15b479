// The `cashier autoplay` program, run as a player or CI would run it.
#include "support/TempDataDir.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

// Runs the program with `arguments`; returns its standard output and sets the exit status.
std::string RunProgram(const std::string& arguments, int& status) {
    // Standard error is dropped unless the arguments send it somewhere.
    const bool keepErrors = arguments.find(" 2> ") != std::string::npos;
    std::string command =
        std::string(CASHIER_PROGRAM) + " " + arguments + (keepErrors ? "" : " 2>/dev/null");
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    std::array<char, 4096> buffer;
    while (size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe))
        out.append(buffer.data(), n);
    status = ::pclose(pipe);
    return out;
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
    int upgrades = 0;
    for (int i = 0; i < 3; ++i) {
        const auto& l = levels[i];
        EXPECT_EQ(l["level"], i + 1);
        for (const char* key : {"product", "price", "pay_seconds", "pieces", "points", "upgrades"})
            EXPECT_TRUE(l.contains(key)) << key;
        EXPECT_GT(l["pieces"].template get<int>(), 0);
        EXPECT_GT(l["pay_seconds"].template get<double>(), 0);
        for (auto& [type, level] : l["upgrades"].items())
            upgrades += level.get<int>();
    }
    EXPECT_GT(upgrades, 0); // points were spent on the way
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
