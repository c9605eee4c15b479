// Between levels the simulated player buys what it can afford, cheapest first.
// Prices set around the balance it brings to level 2 make each choice visible.
#include "app/balance/Simulator.h"
#include "support/TempDataDir.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

constexpr float kNever = 1e9f;

std::vector<balance::LevelRow> PlayTwo(float speed, float amount, float points) {
    auto content = balance::ShippedContent();
    content.itemData.speedBasePrice = speed;
    content.itemData.amountBasePrice = amount;
    content.itemData.pointsBasePrice = points;
    balance::SimulatorOptions options;
    options.levels = 2;
    TempDataDir dir;
    balance::Simulator simulator(content, options);
    return simulator.Run(balance::ProfileNamed("holder"));
}

// The balance a holder starts level 2 with, nothing having been bought.
float SecondLevelBalance() {
    const auto rows = PlayTwo(kNever, kNever, kNever);
    return rows.at(1).pointsBefore;
}

} // namespace

TEST(SimulatorBuying, AnUpgradeIsBoughtWithExactlyItsPriceAndNotWithLess) {
    const float balance = SecondLevelBalance();
    ASSERT_GT(balance, 1);
    const struct {
        float price;
        int amount;
    } rows[] = {{balance - 1, 1}, {balance, 1}, {std::nextafter(balance, kNever), 0}};
    for (const auto& r : rows) {
        const auto played = PlayTwo(kNever, r.price, kNever);
        EXPECT_EQ(played.at(1).amount, r.amount) << r.price << " against " << balance;
    }
}

// Two upgrades affordable alone but not together: the cheaper one is bought.
TEST(SimulatorBuying, TheCheaperOfTwoAffordableUpgradesIsBoughtFirst) {
    const float balance = SecondLevelBalance();
    const auto cheapPoints = PlayTwo(kNever, balance * 0.6f, balance * 0.5f).at(1);
    EXPECT_EQ(cheapPoints.pointsUpgrade, 1);
    EXPECT_EQ(cheapPoints.amount, 0);
    const auto cheapAmount = PlayTwo(kNever, balance * 0.5f, balance * 0.6f).at(1);
    EXPECT_EQ(cheapAmount.amount, 1);
    EXPECT_EQ(cheapAmount.pointsUpgrade, 0);
}
