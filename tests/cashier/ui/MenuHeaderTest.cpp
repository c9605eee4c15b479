// The menu tells a new player what to do: the level, a prompt to tap a product
// on the first level only, and the shop's name on its sign.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/ui/MenuHeader.h"
#include "engine/ui/TextMesh.h"
#include "template/levels/LevelManager.h"

TEST_F(GameSceneFixture, TheMenuShowsTheLevelAndPromptsOnlyOnTheFirstLevel) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    auto* header = engine->FindObjectOfType<MenuHeader>();
    ASSERT_TRUE(header);
    EXPECT_EQ(header->levelText->text, "LEVEL 1");
    EXPECT_TRUE(header->prompt->ActiveInHierarchy());

    LevelManager::Instance->_levelNumber = 2;
    engine->Step(Frame);
    EXPECT_EQ(header->levelText->text, "LEVEL 2");
    EXPECT_FALSE(header->prompt->ActiveSelf());

    // The shop in view writes its name on its sign.
    bool named = false;
    for (auto* text : engine->FindObjectsOfType<engine::TextMesh>())
        named = named || (text->gameObject().name == "ShopName" && !text->text.empty());
    EXPECT_TRUE(named);
}
