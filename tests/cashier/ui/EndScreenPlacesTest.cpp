// Where the end screens put their words, at the four screen shapes: the
// complete screen's ribbon and tally never cover the product just handed over
// (on levels of small and large products), nor the cashier's face; the fail screen's title sits on
// its ribbon, at one place on every level of a shape.
#include "../gameplay/GameSceneFixture.h"
#include "../gameplay/ScreenShapes.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/ProductItem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/RectTransform.h"
#include "template/game_states/GameStateManager.h"
#include "template/save_load/SaveLoadController.h"

#include <algorithm>
#include <map>
#include <string>

using Quorlan::GameStatesFactory::GameStates;

namespace {

// What the meshes under `root` cover on the screen.
engine::Rect ScreenRectOf(const engine::Camera& camera, engine::Object& root) {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>())
        for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r)) {
            const engine::Vector3 p = camera.WorldToScreenPoint(corner);
            left = std::min(left, p.x), right = std::max(right, p.x);
            bottom = std::min(bottom, p.y), top = std::max(top, p.y);
        }
    return {left, bottom, right - left, top - bottom};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

struct EndScreenPlaces : GameSceneFixture {
    void PlayLevel(int level) {
        Launch();
        GlobalVariables::GameData->LevelNumber = level;
        SaveLoadController::Instance->SaveGameData();
        engine->LoadSceneNow(scenes::kGameSceneIndex);
        engine->Step(Frame);
        ASSERT_EQ(LevelManager::Instance->_levelNumber, level);
    }
    // The element at `path` under the canvas: child names, then grandchild names.
    engine::Rect RectOf(const char* canvas, std::initializer_list<const char*> path) {
        engine::Object* screen = engine->Find(canvas);
        engine::Transform* o = screen ? &screen->transform() : nullptr;
        for (const char* name : path)
            o = o ? o->Find(name) : nullptr;
        EXPECT_NE(o, nullptr) << canvas << " " << *path.begin();
        return o ? engine::RectTransform::Of(o->gameObject()).ScreenRect() : engine::Rect{};
    }
};

TEST_F(EndScreenPlaces, TheCompleteScreenLeavesTheProductHandedOverInViewAtEveryShape) {
    for (int level : {1, 12, 20, 25}) { // products of every size, in each shop
        PlayLevel(level);
        ASSERT_TRUE(ChooseProduct(0));
        EndProdcut* handedOver = scenes::CurrentProducts()[0]->endProduct.Get();
        ASSERT_NE(handedOver, nullptr);
        // The dearest money, so that a dear level is paid for soon.
        MoneyManager& money = *MoneyManager::instance;
        money.SetMoneyIndex(int(money.moneyVal.size()) - 1);
        In().FeedFingerDown(1, HoldPoint);
        ASSERT_TRUE(StepUntil(scenes::LevelWon, 120)) << level;
        In().FeedFingerUp(1, HoldPoint);
        engine->StepSeconds(7, Frame); // the end sequence, then the screen
        engine::Object& head =
            engine->FindObjectOfType<Cashier>()->transform().Find("Head")->gameObject();
        for (const ScreenShape& shape : ScreenShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(2, Frame);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const engine::Rect product = ScreenRectOf(*camera, handedOver->gameObject());
            const engine::Rect face = ScreenRectOf(*camera, head);
            ASSERT_GT(product.width, 0);
            const std::string where = "level " + std::to_string(level) + " at " + shape.name;
            for (const char* name : {"TitleRibbon", "Tally"}) {
                const engine::Rect r = RectOf("StageCompleteCanvas", {name});
                EXPECT_FALSE(Overlap(r, product)) << name << " over the product, " << where;
                EXPECT_FALSE(Overlap(r, face)) << name << " over the face, " << where;
                EXPECT_GE(r.width, shape.width * 0.5f) << name << " still readable, " << where;
            }
        }
        engine::Screen::ResetToDefault();
    }
}

TEST_F(EndScreenPlaces, TheFailTitleHasItsRibbonAndOnePlaceOnEveryLevelOfAShape) {
    std::map<std::string, engine::Rect> first;
    for (int level : {1, 12, 20, 25, 40}) {
        PlayLevel(level);
        ASSERT_TRUE(ChooseProduct(0)) << level;
        engine->StepSeconds(3, Frame); // at the table, as the developer's FAIL finds it
        GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
        engine->StepSeconds(1, Frame);
        for (const ScreenShape& shape : ScreenShapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(2, Frame);
            const engine::Rect ribbon = RectOf("StageFailCanvas", {"TitleRibbon"});
            const engine::Rect title = RectOf("StageFailCanvas", {"TitleRibbon", "Title"});
            EXPECT_TRUE(title.x >= ribbon.x && title.x + title.width <= ribbon.x + ribbon.width)
                << "the title on its ribbon at " << shape.name;
            auto [seen, added] = first.emplace(shape.name, ribbon);
            if (added) continue;
            EXPECT_NEAR(ribbon.y, seen->second.y, 1) << "level " << level << " at " << shape.name;
            EXPECT_NEAR(ribbon.height, seen->second.height, 1)
                << "level " << level << " at " << shape.name;
        }
        engine::Screen::ResetToDefault();
    }
}

} // namespace
