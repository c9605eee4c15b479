// The top of each upgrade in the shipped game scene: taps that arrive together
// do not buy past it, and a store that says otherwise is read as the top.
#include "GameFlowFixture.h"

#include "cashier/content/GameContent.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/economy/UpgradeManager.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/scenes/GameplayQueries.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/GlobalVariables.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>

using Type = UpgradeItem::ItemType;

namespace {

struct TopCase {
    Type type;
    const char* key; // the stored level that must stop at the top
    int top;
};

} // namespace

// One below the top, with points for many purchases: two fingers lifted from
// the button in one frame buy one level, and later taps buy nothing.
TEST_F(GameFlowFixture, TwoTouchesReleasedTogetherDoNotBuyPastTheTop) {
    const auto& play = scenes::Gameplay();
    const TopCase cases[] = {{Type::Speed, "noOfMoney", UpgradeManager::TopIndex},
                             {Type::Amount, "Amountindex", play.amountMaxIndex},
                             {Type::Points, "Pointsindex", play.pointsMaxIndex}};
    auto& prefs = engine::Preferences::Shared();
    for (const TopCase& c : cases) {
        prefs.SetInt(c.key, c.top - 1);
        if (c.type == Type::Speed) prefs.SetInt("Speedindex", c.top - 1);
    }
    prefs.SetInt("isAlreadyChanged", 1);
    StartGame();
    GlobalVariables::GameData->points = 1e9f;
    engine.Step(kFrame);

    for (const TopCase& c : cases) {
        UpgradeItem* item = scenes::UpgradeButton(c.type);
        ASSERT_TRUE(item);
        engine.StepFrames(2, kFrame); // affordability: the button is on
        auto at = scenes::ButtonScreenPoint(*item);
        ASSERT_TRUE(at) << c.key;
        for (int round = 0; round < 2; ++round) {
            engine.GetInput().FeedFingerDown(0, *at);
            engine.GetInput().FeedFingerDown(1, *at + engine::Vector2(6, 0));
            engine.Step(kFrame);
            engine.GetInput().FeedFingerUp(0, *at);
            engine.GetInput().FeedFingerUp(1, *at + engine::Vector2(6, 0));
            engine.Step(kFrame);
        }
        EXPECT_EQ(prefs.GetInt(c.key, -1), c.top) << c.key;
        EXPECT_TRUE(item->IsMaxReached()) << c.key;
    }
    // Nothing beyond the tops took effect: pieces keep a value, bursts a size.
    EXPECT_GT(MoneyManager::instance->GetCurrentMoneyVal(), 0.0f);
    EXPECT_GT(UpgradeManager::instance->GetVal(), 0);
}

TEST_F(GameFlowFixture, StoredLevelsPastTheTopAreReadAsTheTopWithOneErrorEach) {
    const auto& play = scenes::Gameplay();
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("Amountindex", play.amountMaxIndex + 1);
    prefs.SetInt("Pointsindex", play.pointsMaxIndex + 5);
    prefs.SetInt("noOfMoney", UpgradeManager::TopIndex + 1);
    prefs.SetInt("isAlreadyChanged", 1);
    engine::LogCapture log;
    StartGame();
    engine.StepFrames(2, kFrame);
    EXPECT_EQ(scenes::UpgradeButton(Type::Amount)->currentIndex, play.amountMaxIndex);
    EXPECT_EQ(scenes::UpgradeButton(Type::Points)->currentIndex, play.pointsMaxIndex);
    EXPECT_EQ(UpgradeManager::instance->index, UpgradeManager::TopIndex);
    EXPECT_GT(MoneyManager::instance->GetCurrentMoneyVal(), 0.0f);
    for (const char* key : {"Amountindex", "Pointsindex", "noOfMoney"}) {
        const auto texts = log.Texts();
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [&](const std::string& t) {
                                    return t.find(std::string(key) + " ") != std::string::npos &&
                                           t.find("past the top") != std::string::npos;
                                }),
                  1)
            << key;
    }
    EXPECT_EQ(prefs.GetInt("Amountindex", -1), play.amountMaxIndex); // mended in the store
}
