// The shipped content stays worth playing for its first hundred levels: a
// player who keeps a finger down pays every level in 10 to 40 seconds, and one
// who never touches the screen waits no more than two minutes for any of them.
#include "app/balance/Simulator.h"
#include "support/TempDataDir.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

std::vector<balance::LevelRow> Play(const char* profile, balance::BalanceContent content) {
    TempDataDir dir;
    balance::SimulatorOptions options;
    options.levels = 100;
    balance::Simulator simulator(std::move(content), options);
    return simulator.Run(balance::ProfileNamed(profile));
}

} // namespace

TEST(ShippedCurve, AHolderPaysEveryLevelInTenToFortySeconds) {
    const auto rows = Play("holder", balance::ShippedContent());
    ASSERT_EQ(rows.size(), 100u);
    for (const balance::LevelRow& r : rows) {
        EXPECT_GE(r.paySeconds, 10.0) << "level " << r.level;
        EXPECT_LE(r.paySeconds, 40.0) << "level " << r.level;
    }
    EXPECT_GT(rows.back().amount, 0); // the curve is held while the upgrades are bought
}

TEST(ShippedCurve, AnIdlePlayerNeverWaitsMoreThanTwoMinutes) {
    const auto rows = Play("idle", balance::ShippedContent());
    ASSERT_EQ(rows.size(), 100u);
    const auto slowest = std::max_element(
        rows.begin(), rows.end(), [](auto& a, auto& b) { return a.paySeconds < b.paySeconds; });
    EXPECT_LE(slowest->paySeconds, 120.0) << "level " << slowest->level;
}

// A burst lands faster than a pile can spread: past about a thousand pieces the
// counter overflows and the frames grow heavy. Prices keep every level a holder
// plays in the first forty under that, coins and notes alike.
TEST(ShippedCurve, NoLevelOfTheFirstFortyFloodsTheCounter) {
    const auto rows = Play("holder", balance::ShippedContent());
    ASSERT_GE(rows.size(), 40u);
    for (size_t i = 0; i < 40; ++i)
        EXPECT_LE(rows[i].pieces, 1000) << "level " << rows[i].level;
}

// The upgrade pricing of a what-if file reaches the game's first record.
TEST(ShippedCurve, AWhatIfPricingIsWhatTheUpgradesCharge) {
    auto content = balance::ShippedContent();
    content.itemData.speedBasePrice = 1e9f;
    content.itemData.pointsBasePrice = 1e9f;
    balance::SimulatorOptions options;
    options.levels = 6;
    TempDataDir dir;
    balance::Simulator simulator(content, options);
    const auto rows = simulator.Run(balance::ProfileNamed("holder"));
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows.back().speed, 0);
    EXPECT_EQ(rows.back().pointsUpgrade, 0);
    EXPECT_GT(rows.back().amount, 0);
}
