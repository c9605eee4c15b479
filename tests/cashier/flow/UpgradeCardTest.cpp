// What the upgrade cards say at every level of the shipped ladders, bought one
// purchase at a time: every purchase shows a change, what was "next" is what
// the card then has, and the top level is a finished card of its own.
#include "GameFlowFixture.h"

#include "cashier/economy/UpgradeManager.h"
#include "cashier/scenes/GameplayQueries.h"
#include "cashier/ui/UpgradeCardLook.h"
#include "engine/platform/Preferences.h"
#include "template/save_load/GlobalVariables.h"

#include <string>
#include <vector>

using Type = UpgradeItem::ItemType;

namespace {

struct Card {
    std::string current, next;
};

Card Read(const UpgradeItem& item) {
    return {item.currentValText->text, item.nextValText->text};
}

} // namespace

TEST_F(GameFlowFixture, EveryPurchaseOfEachUpgradeShowsAChangeUpToAFinishedTop) {
    StartGame();
    GlobalVariables::GameData->points = 1e15f;
    // Amount first: its first bank-note level sets the Speed ladder back to its
    // bottom, and the Speed card is then walked up the whole ladder again.
    for (Type type : {Type::Amount, Type::Speed, Type::Points}) {
        UpgradeItem* item = scenes::UpgradeButton(type);
        ASSERT_TRUE(item);
        auto* look = item->gameObject().GetComponent<UpgradeCardLook>();
        ASSERT_TRUE(look);
        engine.Step(kFrame);
        std::vector<Card> seen;
        for (int guard = 0; guard < 100 && !item->IsMaxReached(); ++guard) {
            seen.push_back(Read(*item));
            EXPECT_FALSE(look->ShowsTop());
            item->OnButtonClick();
            engine.Step(kFrame);
        }
        ASSERT_TRUE(item->IsMaxReached()) << item->TypeName();
        ASSERT_GE(seen.size(), 2u) << item->TypeName();
        for (size_t k = 0; k < seen.size(); ++k) {
            const Card& c = seen[k];
            SCOPED_TRACE(item->TypeName() + " step " + std::to_string(k) + ": " + c.current +
                         " > " + c.next);
            EXPECT_NE(c.current, "MAX");
            if (k + 1 == seen.size()) {
                EXPECT_EQ(c.next, "MAX");
                continue;
            }
            EXPECT_LT(std::stod(c.current), std::stod(c.next));
            EXPECT_EQ(seen[k + 1].current, c.next); // the purchase gave what the card promised
        }
        // The top: the item's own texts, drawn as one finished card.
        const Card top = Read(*item);
        EXPECT_EQ(top.current, "MAX");
        EXPECT_EQ(top.next, "MAX");
        EXPECT_TRUE(look->ShowsTop());
        EXPECT_FALSE(item->nextValText->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(item->currentValText->gameObject().ActiveInHierarchy());
        EXPECT_TRUE(item->max->ActiveInHierarchy());
        EXPECT_FALSE(item->priceText.textMesh->gameObject().ActiveInHierarchy());
        EXPECT_EQ(item->image->sprite, "rounded");
        EXPECT_EQ(item->image->color, look->topColor);
    }
}

// A card loaded at its top, never bought in this run, keeps its round corners.
TEST_F(GameFlowFixture, ACardThatStartsAtItsTopKeepsItsShape) {
    auto& prefs = engine::Preferences::Shared();
    prefs.SetInt("noOfMoney", UpgradeManager::TopIndex);
    prefs.SetInt("isAlreadyChanged", 1);
    StartGame();
    engine.StepFrames(2, kFrame);
    UpgradeItem* speed = scenes::UpgradeButton(Type::Speed);
    ASSERT_TRUE(speed);
    EXPECT_TRUE(speed->IsMaxReached());
    EXPECT_EQ(speed->image->sprite, "rounded");
    EXPECT_TRUE(speed->gameObject().GetComponent<UpgradeCardLook>()->ShowsTop());
}
