// `cashier balance` run as a designer runs it, and against `cashier autoplay`.
#include "app/balance/Profile.h"
#include "support/CommandOutput.h"
#include "support/TempDataDir.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Runs the balance command through the shell and checks what it leaves behind: the CSV, the
// charts, the printed text and the exit status. The strictest check plays the same seed and hold
// through autoplay and compares its JSON lines with the CSV rows, level by level. Each command run
// writes into a temporary directory. The last test calls the profile code directly, without
// starting the program.
std::string RunProgram(const std::string& arguments, int& status, bool keepStderr = false) {
    std::string command =
        std::string(CASHIER_PROGRAM) + " " + arguments + (keepStderr ? " 2>&1" : " 2>/dev/null");
    return CommandOutput(command, status);
}

using CsvRow = std::map<std::string, std::string>;

// The first line names the columns and each later line becomes a map from those names to its
// cells. Cells are split at every comma, with no handling of quotes. A row with too few cells
// lacks the last keys, so `row.at` throws on them instead of yielding an empty value.
std::vector<CsvRow> ReadCsv(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<CsvRow> rows;
    std::vector<std::string> header;
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> cells;
        std::istringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, ',');)
            cells.push_back(cell);
        if (header.empty()) {
            header = cells;
            continue;
        }
        CsvRow row;
        for (size_t i = 0; i < header.size() && i < cells.size(); ++i)
            row[header[i]] = cells[i];
        rows.push_back(row);
    }
    return rows;
}

std::string FileStart(const std::filesystem::path& file, size_t n) {
    std::ifstream in(file, std::ios::binary);
    std::string s(n, '\0');
    in.read(s.data(), static_cast<std::streamsize>(n));
    // `gcount` is what was really read, so a short file gives a short string and a missing one
    // gives an empty string, not padding zeros.
    return s.substr(0, static_cast<size_t>(in.gcount()));
}

} // namespace

// The simulator plays the same game as the real one: same prices, pieces, pay
// seconds, points and upgrades, level by level, with a finger held half of
// each second (so the finger goes down and up while paying).
TEST(BalanceCommand, NumbersEqualAutoplaysForTheSameSeedAndHold) {
    // Separate directories: autoplay keeps its save in one and balance writes its results to the
    // other, so neither run can pick up the other's files.
    TempDataDir game, out;
    int status = 0;
    const std::string autoplay = RunProgram(
        "autoplay --levels 12 --json --seed 9 --hold 0.5 --data-dir " + game.Path().string(),
        status);
    ASSERT_EQ(status, 0);
    RunProgram("balance --levels 12 --seed 9 --hold 0.5 --out " + out.Path().string(), status);
    ASSERT_EQ(status, 0);
    const auto rows = ReadCsv(out.Path() / "balance.csv");
    // With `--hold` there is one row for each level, 12 in all, and not one set for each named
    // profile as in the next test.
    ASSERT_EQ(rows.size(), 12u);

    std::istringstream lines(autoplay);
    int i = 0;
    for (std::string line; std::getline(lines, line); ++i) {
        // Stops before `rows[i]` could run past the end if autoplay prints extra lines; the check
        // of `i` after the loop catches missing ones.
        ASSERT_LT(i, 12);
        const auto played = nlohmann::json::parse(line);
        const CsvRow& row = rows[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_EQ(row.at("level"), std::to_string(played["level"].get<int>()));
        EXPECT_EQ(row.at("product"), played["product"].get<std::string>());
        EXPECT_EQ(std::stoi(row.at("price")), played["price"].get<int>());
        EXPECT_EQ(std::stoi(row.at("pieces")), played["pieces"].get<int>());
        // Both numbers have been through text, so this also needs the CSV and the JSON to print
        // enough digits to give back the same double.
        EXPECT_DOUBLE_EQ(std::stod(row.at("pay_seconds")), played["pay_seconds"].get<double>());
        EXPECT_DOUBLE_EQ(std::stod(row.at("points_after")), played["points"].get<double>());
        EXPECT_EQ(std::stoi(row.at("speed")), played["upgrades"]["Speed"].get<int>());
        EXPECT_EQ(std::stoi(row.at("amount")), played["upgrades"]["Amount"].get<int>());
        EXPECT_EQ(std::stoi(row.at("points_upgrade")), played["upgrades"]["Points"].get<int>());
    }
    EXPECT_EQ(i, 12);
}

TEST(BalanceCommand, WritesTheCsvChartsAndTableForTheFourProfiles) {
    TempDataDir out;
    int status = 0;
    const std::string printed =
        RunProgram("balance --levels 3 --out " + out.Path().string(), status, true);
    ASSERT_EQ(status, 0) << printed;
    const auto rows = ReadCsv(out.Path() / "balance.csv");
    // Four profiles times three levels is 12 rows; the map below then checks that they are shared
    // out evenly.
    ASSERT_EQ(rows.size(), 12u);
    std::map<std::string, int> levels;
    for (const CsvRow& row : rows)
        levels[row.at("profile")]++;
    EXPECT_EQ(levels, (std::map<std::string, int>{
                          {"holder", 3}, {"idle", 3}, {"saver", 3}, {"tapper", 3}}));
    // The saver buys nothing but the money value.
    for (const CsvRow& row : rows)
        if (row.at("profile") == "saver") {
            EXPECT_EQ(row.at("speed"), "0");
            EXPECT_EQ(row.at("points_upgrade"), "0");
        }
    for (const char* chart : {"pay_seconds", "progress"}) {
        // The eight bytes that open every PNG file. A chart that was not written reads as an empty
        // string and fails here too.
        EXPECT_EQ(FileStart(out.Path() / (std::string(chart) + ".png"), 8), "\x89PNG\r\n\x1a\n");
        // Looked for anywhere in the first 400 bytes, since an XML declaration or a comment may
        // come before the tag.
        EXPECT_NE(FileStart(out.Path() / (std::string(chart) + ".svg"), 400).find("<svg"),
                  std::string::npos);
    }
    for (const char* profile : {"holder", "tapper", "idle", "saver"})
        EXPECT_NE(printed.find(profile), std::string::npos) << printed;
    // Not a terminal: no progress bar.
    EXPECT_EQ(printed.find('\r'), std::string::npos);
}

TEST(BalanceCommand, ABadWhatIfFileNamesTheFieldAndWritesNothing) {
    TempDataDir out;
    const auto file = out.Path() / "what-if.json";
    // The first price is good and the second is not, so the message has to point at index 1 and
    // not just at the list.
    std::ofstream(file) << R"({"Levels": {"2": {"Prices": [40, -5]}}})";
    int status = 0;
    const std::string printed = RunProgram("balance --levels 2 --content " + file.string() +
                                               " --out " + (out.Path() / "run").string(),
                                           status, true);
    EXPECT_NE(status, 0);
    EXPECT_NE(printed.find("Levels.2.Prices[1]"), std::string::npos) << printed;
    EXPECT_FALSE(std::filesystem::exists(out.Path() / "run" / "balance.csv"));
}

// --hold takes a fraction of each second, both ends included.
TEST(BalanceCommand, HoldFractionsFromZeroToOneAreTakenAndOthersRefused) {
    for (float hold : {0.0f, 0.5f, 1.0f})
        EXPECT_EQ(balance::HoldProfile(hold).hold, hold);
    // NaN compares false with everything, so a range check that only asks whether the value is
    // below 0 or above 1 would let it through.
    for (float hold : {-0.01f, 1.01f, std::nanf("")})
        EXPECT_THROW(balance::HoldProfile(hold), std::invalid_argument) << hold;
}
