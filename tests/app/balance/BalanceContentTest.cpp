// What-if files laid over the shipped content: what they change, and the
// clear refusal of values the game could not play.
#include "app/balance/BalanceContent.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using balance::ContentError;
using balance::ContentWithOverrides;
using nlohmann::json;

// Lays JSON overrides over the shipped content and compares the result with an untouched copy, or
// expects a `ContentError` whose text names the file and the field. The first tests cover the two
// forms of `Levels`: an object edits single levels by number, a list replaces them all. The later
// ones feed bad values, first as parsed JSON and then as files on disk, where size limits and
// parse errors come into play too.
TEST(BalanceContent, OverridesChangeOnlyWhatTheyName) {
    const balance::BalanceContent shipped = balance::ShippedContent();
    const balance::BalanceContent c =
        ContentWithOverrides(json::parse(R"({"Levels": {"2": {"Prices": [7, 8, 9, 10]}},
                        "RepeatStartingLevel": 1,
                        "ItemData": {"speedBasePrice": 99, "thirdAmountStart": 3},
                        "PriceBands": {"midMaxPrice": 2500}})"),
                             "what-if.json");
    // The object form counts levels from one, so key "2" lands in index 1 and the number of levels
    // stays the same.
    ASSERT_EQ(c.game.levels.size(), shipped.game.levels.size());
    EXPECT_EQ(c.game.repeatStartingLevel, 1);
    // A fourth price takes the first product's look again, under its own name.
    const auto& level2 = c.gameplay.levelProducts[1];
    ASSERT_EQ(level2.size(), 4u);
    EXPECT_EQ(level2[0].price, 7);
    EXPECT_EQ(level2[3].price, 10);
    // The shipped level's looks run out after three, so index 3 wraps round to product 0, and the
    // suffix keeps the two names apart.
    EXPECT_EQ(level2[3].name, shipped.gameplay.levelProducts[1][0].name + " 2");
    EXPECT_EQ(c.gameplay.levelProducts[0][0].price, shipped.gameplay.levelProducts[0][0].price);
    EXPECT_EQ(c.itemData.speedBasePrice, 99.0f);
    EXPECT_EQ(c.itemData.thirdAmountStart, 3);
    // Fields of a group that the file leaves out keep their defaults; `midMinPrice` below is
    // checked for the same reason.
    EXPECT_EQ(c.itemData.amountBasePrice, ItemData().amountBasePrice);
    ASSERT_TRUE(c.priceBands);
    EXPECT_EQ(c.priceBands->midMaxPrice, 2500);
    EXPECT_EQ(c.priceBands->midMinPrice, 1000);
}

TEST(BalanceContent, AListOfLevelsReplacesTheLevelsBorrowingTheirLooks) {
    const balance::BalanceContent shipped = balance::ShippedContent();
    const size_t n = shipped.game.levels.size();
    json levels = json::array();
    // Two levels more than are shipped, each with one price of its own: 100 for the first, 101 for
    // the second and so on.
    for (size_t i = 0; i < n + 2; ++i)
        levels.push_back({{"Prices", {100 + i}}});
    levels[0]["Environment"] = "Env3";
    const auto c = ContentWithOverrides({{"Levels", levels}}, "what-if.json");
    ASSERT_EQ(c.game.levels.size(), n + 2);
    EXPECT_EQ(c.game.levels[0].environment, "Env3");
    EXPECT_EQ(c.game.levels[n].name, "Level " + std::to_string(n + 1));
    // Index n is the first past the shipped levels and borrows from shipped level 0; index n + 1
    // borrows from level 1.
    EXPECT_EQ(c.game.levels[n].environment, shipped.game.levels[0].environment);
    EXPECT_EQ(c.gameplay.levelProducts[n + 1].size(), 1u);
    // The loop gave index n + 1 the price 100 + (n + 1), which is 101 + n.
    EXPECT_EQ(c.gameplay.levelProducts[n + 1][0].price, static_cast<int>(101 + n));
    EXPECT_EQ(c.gameplay.levelProducts[n + 1][0].name, shipped.gameplay.levelProducts[1][0].name);
}

TEST(BalanceContent, BadValuesAreRefusedNamingTheField) {
    // `field` is the path expected in the message. Keys are joined with dots and list positions
    // stand in brackets counted from zero, so level "2" of an object is `Levels.2` while the
    // second entry of a list is `Levels[1]`. The field named need not be the one overridden:
    // raising `AmountMaxIndex` to 90 is reported against `MoneyValues`.
    const struct {
        const char* overrides;
        const char* field;
    } cases[] = {
        {R"({"Levels": {"2": {"Prices": [40, -5]}}})", "Levels.2.Prices[1]"},
        {R"({"Levels": {"99": {"Prices": [40]}}})", "Levels.99"},
        {R"({"Levels": [{"Prices": [1]}, {"Environment": "Env9"}]})", "Levels[1].Environment"},
        {R"({"Levels": [{"Price": [1]}]})", "Levels[0].Price"},
        {R"({"Levels": []})", "Levels"},
        {R"({"RepeatStartingLevel": 2.5})", "RepeatStartingLevel"},
        {R"({"RepeatStartingLevel": 400})", "RepeatStartingLevel"},
        {R"({"MoneyValues": [0.25, "a lot"]})", "MoneyValues[1]"},
        {R"({"MoneyValues": [0.25, 0.5]})", "MoneyValues"},
        {R"({"MoneyCounts": [1, 2, 0]})", "MoneyCounts[2]"},
        {R"({"MoneyCounts": [2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 12]})",
         "MoneyCounts"},
        {R"({"AmountMaxIndex": 90})", "MoneyValues"},
        {R"({"PointsMaxIndex": 0})", "PointsMaxIndex"},
        {R"({"ItemData": {"speedPriceMultiplier": 0}})", "ItemData.speedPriceMultiplier"},
        {R"({"ItemData": {"secondSpeedStart": 1.5}})", "ItemData.secondSpeedStart"},
        {R"({"ItemData": {"speedprice": 3}})", "ItemData.speedprice"},
        {R"({"PriceBands": {"cheapMinPrice": 500}})", "PriceBands.cheapMinPrice"},
        {R"({"Prices": [1]})", "Prices"},
        {R"([1, 2])", "the file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overrides);
        try {
            ContentWithOverrides(json::parse(c.overrides), "what-if.json");
            // Reached only if nothing was thrown. It records a failure without throwing, so the
            // remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            // `rfind` with position 0 can match only at the very start, so this tests that the
            // message begins with the file name.
            EXPECT_EQ(message.rfind("what-if.json: ", 0), 0u) << message;
            EXPECT_NE(message.find(c.field), std::string::npos) << message;
        }
    }
}

// A file is counted and sized before any of it is copied, and a number out of
// range names the file and the field like any other bad value.
TEST(BalanceContent, AFileIsBoundedBeforeItIsCopied) {
    // One entry here and 250000 from the loop make 250001, far over the limit of 1000; the price
    // list below comes to 100001 against a limit of 100.
    std::string manyLevels = R"({"Levels": [{})";
    for (int i = 0; i < 250000; ++i)
        manyLevels += ",{}";
    manyLevels += "]}";
    std::string manyPrices = R"({"Levels": [{"Prices": [1)";
    for (int i = 0; i < 100000; ++i)
        manyPrices += ",1";
    manyPrices += "]}]}";
    // 1e400 is well-formed JSON but too large for a double. The text cut off after two prices
    // fails where the third would be, hence index 2. The last case is 2 MiB of spaces, which must
    // be refused as unreadable and not as a parse error.
    const std::pair<std::string, std::string> cases[] = {
        {manyLevels, "what-if.json: Levels must hold at most 1000 entries"},
        {manyPrices, "what-if.json: Levels[0].Prices must hold at most 100 entries"},
        {R"({"Levels": [{"Prices": [1e400]}]})", "what-if.json: Levels[0].Prices[0]: number"},
        {R"({"ItemData": {"speedPriceMultiplier": -1e400}})",
         "what-if.json: ItemData.speedPriceMultiplier: number"},
        {R"({"Levels": [{"Prices": [1, 2, )", "what-if.json: Levels[0].Prices[2]: parse error"},
        {"not at all", "what-if.json: not JSON: parse error"},
        {std::string(2u << 20, ' '), "what-if.json: cannot be read"},
    };
    // The process id keeps test processes running at the same time out of each other's files.
    const auto dir =
        std::filesystem::temp_directory_path() / ("cashier-what-if-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "what-if.json";
    for (const auto& [text, expected] : cases) {
        SCOPED_TRACE(text.substr(0, 60));
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // it is read back, and opening it again clears the previous case.
        std::ofstream(file) << text;
        try {
            balance::ContentFromFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const ContentError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(expected), std::string::npos) << message;
        }
    }
    // The checks in the loop do not return early, so the folder is removed even after one of them
    // has failed.
    std::filesystem::remove_all(dir);
}
