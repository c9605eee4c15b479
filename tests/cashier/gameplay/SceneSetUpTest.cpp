// Pieces of the shipped game scene that only show in how it is put together:
// what the points display carries, the sizes of the drawn sprites, and a tap
// on something on the product layer that is not a product.
#include "GameSceneFixture.h"
#include "cashier/ui/Icons.h"

#include "cashier/economy/PointsManager.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/VibrationManager.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/ScreenSize.h"
#include "template/game_states/GameStateManager.h"

using Quorlan::GameStatesFactory::GameStates;

TEST_F(GameSceneFixture, ThePointsDisplayCarriesItsAnimationUnplayed) {
    Launch();
    PointsManager* points = PointsManager::instance.Get();
    ASSERT_NE(points, nullptr);
    ASSERT_NE(points->anim.Get(), nullptr);
    EXPECT_EQ(&points->anim->gameObject(), &points->pointsText->gameObject());
    EXPECT_TRUE(points->anim->TriggerLog().empty());
    EXPECT_FALSE(points->animTween.IsActive());
}

TEST_F(GameSceneFixture, TheVibrationButtonsSpritesHaveSizesAndKeepTheButtonsSize) {
    engine::LogCapture log;
    Launch();
    for (const std::string& line : log.Texts())
        EXPECT_EQ(line.find("No size known"), std::string::npos) << line;
    engine::Image* icon = VibrationManager::instance->buttonImage.Get();
    ASSERT_NE(icon, nullptr);
    for (const char* shown : {icons::VibrationOff, icons::VibrationOn}) { // off, then on again
        VibrationManager::instance->OnVibrateButtonClick();
        EXPECT_EQ(icon->sprite, shown);
        EXPECT_EQ(engine::RectTransform::Of(icon->gameObject()).sizeDelta,
                  engine::Vector2(120, 120));
    }
}

TEST_F(GameSceneFixture, ATapOnTheProductLayerOffTheProductsKeepsTheRowOpen) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    ProductHandler* row = scenes::CurrentProductHandler();
    int layer = 0;
    while (!(row->layer & (1 << layer)))
        ++layer;
    // A box on the products' layer, high above the row, carrying no product.
    auto* stray = engine::CreateObject("Stray");
    stray->layer = layer;
    stray->transform().SetPosition(scenes::CurrentProducts()[0]->transform().Position() +
                                   engine::Vector3(0, 0.6f, 0));
    stray->AddComponent<engine::BoxCollider>(engine::Vector3(0.3f));
    engine->Step(Frame);
    const engine::Vector3 at =
        engine::Camera::Main()->WorldToScreenPoint(stray->transform().Position());
    ASSERT_GT(at.z, 0);
    Tap({at.x, at.y});
    EXPECT_TRUE(scenes::ProductRowSelectable());
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::MAIN_MENU);
    ASSERT_TRUE(ChooseProduct(0)) << "the row still takes a product";
    EXPECT_EQ(GameStateManager::Instance->GetCurrentGameState(), GameStates::PLAYING);
}
