/*
 * Checks the three upgrade buttons from stored preferences through purchase to their effect on the
 * game. A click compares the balance with the price, raises the level, stores the new level and
 * price, and passes the level on to the spawner, money or income. Speed is the odd one: besides
 * its own level it moves the shared ladder index noOfMoney, which decides its values and its top.
 * Labels change with the purchase, while affordability and the max display follow on the next
 * frame, so tests step the engine before reading those.
 */
#include "EconomyFixture.h"

#include "engine/core/Log.h"
#include "template/save_load/SaveLoadController.h"

#include <cmath>
#include <filesystem>

namespace {
using Type = UpgradeItem::ItemType;

// One level of a price ladder: the price is the unrounded value that is charged, the label its
// rounded text.
struct PriceRow {
    const char* level;
    float price;
    const char* label;
};
} // namespace

TEST_F(EconomyFixture, SpeedPricesFollowTheLadderOfMultipliers) {
    Build();
    const PriceRow rows[] = {{"LVL 1", 20, "20"},       {"LVL 2", 24, "24"},
                             {"LVL 3", 28.8f, "29"},    {"LVL 4", 34.56f, "35"},
                             {"LVL 5", 41.472f, "41"},  {"LVL 6", 45.6192f, "46"},
                             {"LVL 7", 50.1811f, "50"}, {"LVL 8", 70.2536f, "70"},
                             {"LVL 9", 98.355f, "98"},  {"LVL 10", 137.697f, "138"}};
    SetPoints(1e6f);
    // Each row is checked before its click, so the tenth click leaves the item at index 10, one
    // past the table. In the first round nothing has been bought and the missing key reads as 0.
    for (size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].level);
        EXPECT_EQ(Label::Get(speed->lvlText), rows[i].level);
        EXPECT_NEAR(speed->currentPrice, rows[i].price, rows[i].price * 1e-5f);
        EXPECT_EQ(Label::Get(speed->priceText.textMesh), rows[i].label);
        EXPECT_EQ(Prefs().GetInt("Speedindex"), static_cast<int>(i));
        speed->OnButtonClick();
    }
    // The price is the single-precision product, stored as it is.
    float expected = 20;
    // The factor is 1.2 for levels 1 to 4, 1.1 for 5 and 6, and 1.4 from 7 on. The comparison
    // below is exact, so the product must be built step by step in float; a power or a double
    // would differ in the last bits.
    for (int i = 1; i <= 10; ++i)
        expected = (i >= 7 ? 1.4f : i < 5 ? 1.2f : 1.1f) * expected;
    EXPECT_EQ(speed->currentPrice, expected);
    EXPECT_EQ(Prefs().GetFloat("Speedprice"), expected);
}

TEST_F(EconomyFixture, StoredLevelAndPriceAreLoadedAndApplied) {
    // Speedindex is left unset on purpose of the ladder check: noOfMoney 3 alone gives a hold
    // count of 4. Amount level 7 is worth 0.05 × 8 = 0.40, and points level 4 pays 5 every 0.5 -
    // 0.25 × 4 / 10 = 0.4 s.
    Prefs().SetInt("Amountindex", 7);
    Prefs().SetFloat("Amountprice", 123.5f);
    Prefs().SetInt("Pointsindex", 4);
    Prefs().SetInt("noOfMoney", 3);
    Build(30, 10);
    EXPECT_EQ(amount->currentIndex, 7);
    EXPECT_EQ(amount->currentPrice, 123.5f);
    EXPECT_EQ(amount->lastPrice, 123.5f);
    EXPECT_EQ(money->MoneyValIndex(), 7);
    EXPECT_EQ(spawner->ItemToSpawn(), MoneyType::mediumCoin);
    EXPECT_TRUE(spawner->CanSpawn());
    EXPECT_EQ(Label::Get(amount->currentValText), "0.40");
    EXPECT_EQ(Label::Get(amount->nextValText), "0.45");
    EXPECT_EQ(spawner->SpawnAtHold(), 4);
    EXPECT_EQ(Label::Get(speed->currentValText), "4");
    EXPECT_EQ(Label::Get(speed->nextValText), "5");
    EXPECT_EQ(points->pointsAddition, 5);
    EXPECT_FLOAT_EQ(points->waitTime, 0.4f);
    EXPECT_EQ(Label::Get(pointsItem->currentValText), "5");
    EXPECT_EQ(Label::Get(pointsItem->nextValText), "6");
}

TEST_F(EconomyFixture, PurchaseWithExactlyThePriceLeavesNothing) {
    Build();
    // 25 is the base price of the points button, so the balance need only equal the price. The
    // first step up multiplies it by 1.4, to 35.
    SetPoints(25);
    pointsItem->OnButtonClick();
    EXPECT_EQ(points->GetCurrentPoints(), 0);
    EXPECT_EQ(Label::Get(points->pointsText), "0");
    EXPECT_EQ(pointsItem->currentIndex, 1);
    EXPECT_EQ(points->pointsAddition, 2);
    EXPECT_EQ(pointsItem->currentPrice, 1.4f * 25.0f);
}

TEST_F(EconomyFixture, PurchaseWithoutEnoughPointsDoesNothing) {
    Build();
    // As text 19.5 would round to 20, the price, but the comparison uses the raw balance. A
    // refused click leaves the preferences untouched too.
    SetPoints(19.5f);
    speed->OnButtonClick();
    EXPECT_EQ(points->GetCurrentPoints(), 19.5f);
    EXPECT_EQ(speed->currentIndex, 0);
    EXPECT_FALSE(Prefs().HasKey("Speedindex"));
}

TEST_F(EconomyFixture, AffordabilityFollowsTheBalanceEveryFrame) {
    Build();
    SetPoints(10);
    // SetPoints informs no one; the button, sprite and price colour are refreshed by this step.
    // The second half uses exactly the price, which counts as affordable.
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(speed->Interactable());
    EXPECT_FALSE(speed->ShowsEnabledSprite());
    EXPECT_FALSE(speed->button->interactable);
    EXPECT_EQ(speed->image->sprite, "upgrade-off");
    EXPECT_EQ(speed->priceText.textMesh->color, speed->priceText.disabledColor);
    SetPoints(20);
    engine->Step(1.0f / 60.0f);
    EXPECT_TRUE(speed->Interactable());
    EXPECT_TRUE(speed->ShowsEnabledSprite());
    EXPECT_TRUE(speed->button->interactable);
    EXPECT_EQ(speed->image->sprite, "upgrade-on");
    EXPECT_EQ(speed->priceText.textMesh->color, speed->priceText.enabledColor);
}

TEST_F(EconomyFixture, AClickOnTheButtonBuysTheUpgrade) {
    Build();
    SetPoints(25);
    speed->button->onClick.Invoke();
    EXPECT_EQ(Label::Get(speed->lvlText), "LVL 2");
    EXPECT_FLOAT_EQ(points->GetCurrentPoints(), 5);
}

TEST_F(EconomyFixture, SpeedShowsMaxFromTheStoredLadderIndexWhateverItsOwnLevel) {
    // The ladder has 20 values, so index 18 is one below the top: the next value already reads MAX
    // while the current one does not. The click still works and takes the index to 19, where both
    // read MAX, although the button's own level is only 1.
    Prefs().SetInt("noOfMoney", 18);
    Build();
    EXPECT_EQ(speed->currentIndex, 0);
    EXPECT_NE(Label::Get(speed->currentValText), "MAX");
    EXPECT_EQ(Label::Get(speed->nextValText), "MAX");
    SetPoints(1e6f);
    speed->OnButtonClick();
    EXPECT_EQ(Prefs().GetInt("noOfMoney"), 19);
    EXPECT_EQ(Label::Get(speed->currentValText), "MAX");
    // With this balance the price is no obstacle, so it is the reached top that disables the
    // button.
    engine->Step(1.0f / 60.0f);
    EXPECT_TRUE(speed->IsMaxReached());
    EXPECT_FALSE(speed->Interactable());
}

TEST_F(EconomyFixture, ItemAtItsMaximumHidesThePriceAndShowsMax) {
    Prefs().SetInt("Pointsindex", 9);
    Build(30, 10);
    auto* maxObject = engine::CreateObject("Max");
    // Fetched while the price is still shown. At level 9 of 10 the next value is MAX; the click
    // reaches 10, and the step after it swaps the price for the max object.
    engine::Object* priceObject = &pointsItem->priceText.textMesh->gameObject();
    pointsItem->max = maxObject;
    EXPECT_EQ(Label::Get(pointsItem->nextValText), "MAX");
    SetPoints(1e6f);
    pointsItem->OnButtonClick();
    EXPECT_FLOAT_EQ(points->waitTime, 0.25f);
    EXPECT_EQ(Label::Get(pointsItem->currentValText), "MAX");
    engine->Step(1.0f / 60.0f);
    EXPECT_FALSE(pointsItem->Interactable());
    EXPECT_TRUE(maxObject->ActiveSelf());
    EXPECT_FALSE(priceObject->ActiveSelf());
}

TEST_F(EconomyFixture, AmountReachingNotesRestartsTheLadderOnlyOnce) {
    Prefs().SetInt("Amountindex", 17);
    Prefs().SetInt("noOfMoney", 6);
    Build();
    SetPoints(1e9f);
    EXPECT_EQ(spawner->SpawnAtHold(), 7);
    // Level 18 is the first with bank notes. Crossing it sets the ladder index from 6 to 0, so the
    // hold count falls from 7 to 1, and the speed button's labels follow although another button
    // was clicked. The isAlreadyChanged flag stops this from happening at every later note level.
    amount->OnButtonClick(); // 18: bank notes
    EXPECT_EQ(spawner->ItemToSpawn(), MoneyType::dollar);
    EXPECT_EQ(Prefs().GetInt("noOfMoney"), 0);
    EXPECT_EQ(Prefs().GetInt("isAlreadyChanged"), 1);
    EXPECT_EQ(spawner->SpawnAtHold(), 1);
    EXPECT_EQ(Label::Get(speed->currentValText), "1");
    EXPECT_EQ(Label::Get(speed->nextValText), "2");

    speed->OnButtonClick();
    speed->OnButtonClick();
    EXPECT_EQ(spawner->SpawnAtHold(), 3);
    amount->OnButtonClick(); // 19: still notes, no second restart
    EXPECT_EQ(Prefs().GetInt("noOfMoney"), 2);
    EXPECT_EQ(spawner->SpawnAtHold(), 3);

    // A game reset clears the switch, so the restart can happen again.
    speed->ResetGame();
    EXPECT_EQ(Prefs().GetInt("isAlreadyChanged"), 0);
    // Moves the ladder off zero, so that the zero read below can only come from a second restart.
    speed->OnButtonClick();
    amount->OnButtonClick();
    EXPECT_EQ(Prefs().GetInt("noOfMoney"), 0);
}

TEST_F(EconomyFixture, InitialNoteLevelDoesNotTouchTheLadder) {
    // Level 20 is a note level, but it is loaded, not bought: the ladder restarts on a purchase,
    // and loading neither resets the index nor sets the flag.
    Prefs().SetInt("Amountindex", 20);
    Prefs().SetInt("noOfMoney", 5);
    Build();
    EXPECT_EQ(spawner->ItemToSpawn(), MoneyType::dollar);
    EXPECT_EQ(Prefs().GetInt("noOfMoney"), 5);
    EXPECT_FALSE(Prefs().HasKey("isAlreadyChanged"));
}

TEST_F(EconomyFixture, GameResetReturnsToTheBasePriceOfTheCurrentData) {
    Build();
    SetPoints(1e6f);
    amount->OnButtonClick();
    amount->OnButtonClick();
    // Changed after two purchases, so a price of 33 shows that the reset reads the data as it is
    // now. The 20 + 24 points already spent are not given back.
    GlobalVariables::GameData->itemData->amountBasePrice = 33;
    amount->ResetGame();
    EXPECT_EQ(amount->currentIndex, 0);
    EXPECT_EQ(amount->currentPrice, 33);
    EXPECT_EQ(amount->lastPrice, 33);
    EXPECT_EQ(Prefs().GetFloat("Amountprice"), 33);
    EXPECT_EQ(Prefs().GetInt("Amountindex"), 0);
    EXPECT_EQ(Label::Get(amount->lvlText), "LVL 1");
    EXPECT_EQ(money->MoneyValIndex(), 0);
    EXPECT_EQ(points->GetCurrentPoints(), 1e6f - 20 - 24);
}

TEST_F(EconomyFixture, AmountAndPointsPriceLaddersMatchTheirMilestones) {
    Build(40, 40);
    SetPoints(1e12f);
    auto buyTo = [](UpgradeItem* item, int level) {
        // A refused click would leave the level as it is and this loop would never end. Hence the
        // maxima of 40 and the huge balance. Near 1e12 a float moves in steps of 65536, so small
        // prices do not change the balance at all.
        while (item->currentIndex < level)
            item->OnButtonClick();
    };
    buyTo(amount, 20);
    EXPECT_NEAR(amount->currentPrice, 830.649f, 0.01f);
    EXPECT_EQ(Label::Get(amount->priceText.textMesh), "831");
    buyTo(amount, 21);
    EXPECT_EQ(Label::Get(amount->priceText.textMesh), "1k");
    buyTo(amount, 35);
    EXPECT_EQ(Label::Get(amount->priceText.textMesh), "45.7k");
    buyTo(pointsItem, 14);
    EXPECT_EQ(Label::Get(pointsItem->priceText.textMesh), "2.7k");
    buyTo(pointsItem, 15);
    EXPECT_EQ(Label::Get(pointsItem->priceText.textMesh), "4.4k");
    buyTo(pointsItem, 28);
    EXPECT_EQ(Label::Get(pointsItem->priceText.textMesh), "2.2M");
}

TEST_F(EconomyFixture, LaddersShortOfAnIndexGiveZeroAndReportItOnce) {
    Build(5);
    engine::LogCapture log;
    // Build(5) makes six money values, 0 to 5, so 6 is the first level without one. Each ladder is
    // read twice out of range, yet reports one error, which names the first bad index: 6 and 25.
    EXPECT_EQ(money->GetMoneyVal(6), 0.0f);
    EXPECT_EQ(money->GetMoneyVal(-1), 0.0f);
    ladder->index = 25;
    EXPECT_EQ(ladder->GetVal(), 0);
    EXPECT_EQ(ladder->GetNextVal(), 0);
    int errors = 0;
    for (const auto& line : log.Lines())
        errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 2) << "one report per ladder";
    EXPECT_TRUE(log.Contains("no money value for level 6"));
    EXPECT_TRUE(log.Contains("no money count for ladder index 25"));
}

TEST_F(EconomyFixture, EachButtonLoadedAtItsTopLevelShowsMaxAndIgnoresAClick) {
    // Speed's top is the ladder index 19, the others' their maxIndex.
    Prefs().SetInt("noOfMoney", 19);
    // Speed's own level is not held to its maxIndex of 0, so 25 loads and shows as LVL 26. Amount
    // level 30 is a note level, but loading it leaves the ladder at 19.
    Prefs().SetInt("Speedindex", 25);
    Prefs().SetInt("Amountindex", 30);
    Prefs().SetInt("Pointsindex", 10);
    Build(30, 10);
    SetPoints(1e9f);
    const struct {
        UpgradeItem* item;
        const char* level;
    } rows[] = {{speed, "LVL 26"}, {amount, "LVL 31"}, {pointsItem, "LVL 11"}};
    for (const auto& r : rows)
        r.item->max = engine::CreateObject("Max");
    engine->Step(1.0f / 60.0f);
    for (const auto& r : rows) {
        UpgradeItem& item = *r.item;
        SCOPED_TRACE(r.level);
        EXPECT_TRUE(item.IsMaxReached());
        EXPECT_EQ(Label::Get(item.lvlText), r.level);
        EXPECT_EQ(Label::Get(item.currentValText), "MAX");
        EXPECT_EQ(Label::Get(item.nextValText), "MAX");
        EXPECT_TRUE(item.max->ActiveSelf());
        EXPECT_FALSE(item.priceText.textMesh->gameObject().ActiveSelf());
        EXPECT_FALSE(item.button->interactable) << "even with points to spare";
        const int index = item.currentIndex;
        // Goes through the button's own click handling instead of invoking onClick, so the
        // interactable flag takes part in the check.
        item.button->OnPointerClick({});
        EXPECT_EQ(item.currentIndex, index);
    }
    EXPECT_EQ(points->GetCurrentPoints(), 1e9f);
}

TEST_F(EconomyFixture, APurchaseWritesTheRecordWithTheReducedBalance) {
    Build();
    auto* save = engine::CreateObject("Save")->AddComponent<SaveLoadController>();
    engine->Step(1.0f / 60.0f);
    SetPoints(30);
    const auto file = dataDir.Path() / "GameData.qrln";
    // Removed after the controller has started, so the file found below was written by the
    // purchase. The stored 10 is 30 - 20: the price is deducted before the record is saved.
    std::filesystem::remove(file);
    speed->OnButtonClick();
    ASSERT_TRUE(std::filesystem::exists(file)) << "saved after the purchase";
    auto stored = save->LoadGameData();
    ASSERT_TRUE(stored);
    EXPECT_FLOAT_EQ(stored->points, 10);
}

// The store may hold anything: indices off the ladders are brought onto them.
TEST_F(EconomyFixture, StoredIndicesOffTheLaddersAreClampedToThem) {
    Prefs().SetInt("Amountindex", 99999999);
    Prefs().SetInt("Pointsindex", -4);
    Prefs().SetInt("noOfMoney", 2147483647);
    // Capturing starts before Build because the indices are corrected while loading. Three lines
    // means one per corrected index and nothing else logged.
    engine::LogCapture log;
    Build(30, 10);
    EXPECT_EQ(amount->currentIndex, 30);
    EXPECT_EQ(money->MoneyValIndex(), 30);
    EXPECT_TRUE(spawner->CanSpawn());
    EXPECT_EQ(pointsItem->currentIndex, 0);
    // The largest int becomes 19, whose ladder value is 20; left as it was, adding one for the
    // next index would overflow.
    EXPECT_EQ(ladder->index, UpgradeManager::TopIndex);
    EXPECT_EQ(spawner->SpawnAtHold(), 20);
    EXPECT_EQ(log.Lines().size(), 3u);
}
