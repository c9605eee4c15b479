// The menu tells a new player what to do: the level, a prompt to tap a product
// on the first level only, and the shop's name on its sign.
#include "cashier/gameplay/GameSceneFixture.h"

#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/ScreenShapes.h"
#include "cashier/ui/MenuHeader.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextMesh.h"
#include "template/levels/LevelManager.h"
#include "template/save_load/SaveLoadController.h"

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

// The game's title stays on the menu of every level at every shape, clear of
// the row and over the cards, never smaller than the header's smallest scale.
TEST_F(GameSceneFixture, TheTitleStaysOnTheMenuOfEveryLevelAtEveryShape) {
    for (int level : {1, 12, 20, 25, 40}) {
        Launch();
        GlobalVariables::GameData->LevelNumber = level;
        SaveLoadController::Instance->SaveGameData();
        engine->LoadSceneNow(scenes::kGameSceneIndex);
        ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
        engine::Object* title = engine->Find("GameTitle");
        engine::Object* cards = engine->Find("VALUEUpgrade");
        ASSERT_TRUE(title && cards);
        for (const ScreenShape& shape : ScreenShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(2, Frame);
            const std::string where = "level " + std::to_string(level) + " at " + shape.name;
            ASSERT_TRUE(title->ActiveInHierarchy()) << where;
            EXPECT_GE(title->transform().LocalScale().x, MenuHeader::SmallestScale - 1e-4f)
                << where;
            const engine::Rect t = engine::RectTransform::Of(*title).ScreenRect();
            const engine::Rect c = engine::RectTransform::Of(*cards).ScreenRect();
            EXPECT_GE(t.y, c.y + c.height) << where << ": over the cards";
            const engine::Camera* camera = engine::Camera::Main();
            for (ProductItem* item : scenes::CurrentProducts())
                for (auto* r :
                     item->endProduct->gameObject().GetComponentsInChildren<engine::MeshRenderer>())
                    for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r))
                        EXPECT_GE(camera->WorldToScreenPoint(corner).y, t.y + t.height - 1)
                            << where << ": the title under " << item->gameObject().name;
        }
        engine::Screen::ResetToDefault();
    }
}
