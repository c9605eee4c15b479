// How the table is framed on every phone and tablet shape, from the narrow
// 9:21 to the 3:4 of a tablet: the cashier's whole head and both hands stay
// inside the view and below the interface's top row on the menu, while paying
// and on the complete screen; the menu's words keep clear of the product row
// and the face, the end screens' words of the face and the chest; the paying
// hand keeps its place beside the till, drops its money clear of it and has
// its shadow under it; and the fail screen is framed as the view it fails from.
#include "GameSceneFixture.h"
#include "ScreenShapes.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/EndProdcut.h"
#include "cashier/gameplay/HandAnim.h"
#include "cashier/gameplay/HintAtRow.h"
#include "cashier/gameplay/HintPulse.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/gameplay/ProductHandler.h"
#include "cashier/gameplay/ProductItem.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/looks/HandModels.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "template/game_states/GameStateManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using Quorlan::GameStatesFactory::GameStates;

namespace {

using Shape = ScreenShape;
constexpr const auto& Shapes = ScreenShapes;

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Add(engine::Vector3 v) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        bottom = std::min(bottom, v.y), top = std::max(top, v.y);
    }
    void Add(const Box& b) {
        if (b.left > b.right) return; // nothing drawn
        Add(engine::Vector3(b.left, b.bottom, 0));
        Add(engine::Vector3(b.right, b.top, 0));
    }
    bool Overlaps(const engine::Rect& r) const {
        return left < r.x + r.width && r.x < right && bottom < r.y + r.height && r.y < top;
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

// The screen box of a part of the figure, its children included (hidden ones
// too when asked: the rows of levels not being played).
Box ScreenBox(const engine::Camera& camera, engine::Object& part, bool hidden = false) {
    Box box;
    for (auto* r : part.GetComponentsInChildren<engine::MeshRenderer>(hidden)) {
        if (r->transform().LocalScale().x < 0.01f) continue;
        for (const engine::Vector3& corner : engine::RenderQueue::WorldCorners(*r))
            box.Add(camera.WorldToScreenPoint(corner));
    }
    return box;
}

// The screen box of a ball in the world, from points all over its surface.
Box ScreenBox(const engine::Camera& camera, engine::Vector3 centre, float radius) {
    Box box;
    for (int up = 0; up <= 12; ++up)
        for (int round = 0; round < 24; ++round) {
            const float a = 3.14159265f * up / 12, b = 2 * 3.14159265f * round / 24;
            const engine::Vector3 d(std::sin(a) * std::cos(b), std::cos(a),
                                    std::sin(a) * std::sin(b));
            box.Add(camera.WorldToScreenPoint(centre + radius * d));
        }
    return box;
}

// The lowest edge of the interface's top row (the level, the points): what
// starts in the top 8 % of the screen and is not a full-width backdrop.
float TopRowBottom(engine::Engine& engine) {
    const float height = float(engine::Screen::Height());
    float bottom = height;
    for (auto* g : engine.FindObjectsOfType<engine::Graphic>()) {
        auto* rect = g->gameObject().GetComponent<engine::RectTransform>();
        if (!rect) continue;
        const engine::Rect r = rect->ScreenRect();
        if (r.y + r.height > height * 0.92f && r.width < engine::Screen::Width() * 0.9f)
            bottom = std::min(bottom, r.y);
    }
    return bottom;
}

TEST_F(GameSceneFixture, TheCashiersHeadAndHandsAreFramedOnEveryScreenShape) {
    Launch();
    engine::Object& figure = engine->FindObjectOfType<Cashier>()->gameObject();
    std::vector<engine::Object*> parts;
    for (engine::Transform* c : figure.transform().Children())
        if (c->gameObject().name == "Head" || c->gameObject().name.starts_with("Arm"))
            parts.push_back(&c->gameObject());
    ASSERT_EQ(parts.size(), 3u);

    auto check = [&](const char* when) {
        for (const Shape& shape : Shapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->Step(Frame); // the interface lays itself out for the shape
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const float rowBottom = TopRowBottom(*engine);
            for (engine::Object* part : parts) {
                const Box b = ScreenBox(*camera, *part);
                const std::string where =
                    std::string(when) + " at " + shape.name + ": " + part->name;
                EXPECT_GE(b.left, 0) << where;
                EXPECT_LE(b.right, shape.width) << where;
                EXPECT_GE(b.bottom, 0) << where;
                EXPECT_LE(b.top, rowBottom) << where << " under the top row";
            }
        }
        engine::Screen::ResetToDefault();
    };

    engine->StepSeconds(3, Frame);
    check("menu");
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(2.5, Frame); // the camera has reached the table
    check("paying");
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50));
    In().FeedFingerUp(1, HoldPoint);
    engine->StepSeconds(0.3, Frame); // the joy of being paid
    check("paid");
    engine->StepSeconds(6.5, Frame);
    check("complete");
}

// The menu's title, level and prompt lie between the product row and the
// upgrade cards, and the points counter above the face, at every shape; on the
// first level the level, the prompt and the title are always there (on a
// tablet's short counter the level and the prompt share a line, all smaller).
TEST_F(GameSceneFixture, TheMenusWordsKeepClearOfTheProductRowAndTheFaceOnEveryScreenShape) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    engine::Object& figure = engine->FindObjectOfType<Cashier>()->gameObject();
    engine::Object* head = nullptr;
    for (engine::Transform* c : figure.transform().Children())
        if (c->gameObject().name == "Head") head = &c->gameObject();
    ASSERT_NE(head, nullptr);
    auto rectOf = [&](const char* name) {
        engine::Object* o = engine->Find(name);
        return o && o->ActiveInHierarchy()
                   ? std::optional(engine::RectTransform::Of(*o).ScreenRect())
                   : std::nullopt;
    };
    for (const Shape& shape : Shapes) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine->StepFrames(2, Frame); // laid out for the shape, then placed from the row
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        Box row;
        for (ProductItem* item : scenes::CurrentProducts()) {
            row.Add(ScreenBox(*camera, item->gameObject()));
            row.Add(ScreenBox(*camera, item->endProduct->gameObject()));
        }
        const Box face = ScreenBox(*camera, *head);
        ASSERT_TRUE(rectOf("LevelBadge") && rectOf("TapPrompt")) << shape.name;
        EXPECT_TRUE(rectOf("GameTitle")) << shape.name << ": the title stays, if smaller";
        const engine::Rect cards = *rectOf("VALUEUpgrade");
        for (const char* name : {"GameTitle", "LevelBadge", "TapPrompt", "PointsBack"}) {
            const auto r = rectOf(name);
            if (!r) continue;
            const std::string where = std::string(name) + " at " + shape.name;
            EXPECT_FALSE(row.Overlaps(*r)) << where << " over the product row";
            EXPECT_FALSE(face.Overlaps(*r)) << where << " over the face";
            EXPECT_GE(r->x, 0) << where;
            EXPECT_LE(r->x + r->width, shape.width) << where;
            if (std::string(name) != "PointsBack") {
                EXPECT_GE(r->y, cards.y + cards.height) << where << " over the cards";
            }
        }
    }
    engine::Screen::ResetToDefault();
}

engine::Object* ActiveNamed(engine::Engine& engine, const char* name) {
    for (auto* r : engine.FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject().name == name) return &r->gameObject();
    return nullptr;
}

// The hand and the till are both placed from the counter, so that the hand
// holds its money right of the till, above the counter, at one place in the
// picture (in screen heights) whatever the screen's width: the money leaves
// the hand clear of the till.
TEST_F(GameSceneFixture, ThePayingHandKeepsItsPlaceBesideTheTillOnEveryScreenShape) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    engine->StepSeconds(3, Frame); // the camera has reached the table; the hand is at rest
    engine::Object* hand = ActiveNamed(*engine, "CoinHand");
    engine::Object* till = ActiveNamed(*engine, "Register");
    Spawner* spawner = engine->FindObjectOfType<Spawner>();
    ASSERT_TRUE(hand && till && spawner);

    std::optional<engine::Vector2> firstPlace;
    for (const Shape& shape : Shapes) {
        engine::Screen::SetSize(shape.width, shape.height);
        engine->Step(Frame);
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        const float height = float(shape.height);
        const std::string where = std::string("at ") + shape.name;
        const Box h = ScreenBox(*camera, *hand), t = ScreenBox(*camera, *till);
        EXPECT_GE(t.left, 0) << where << ": the till in view";
        EXPECT_GE(h.left, 0) << where;
        EXPECT_LE(h.right, shape.width) << where << ": the hand in view";
        // Apart, by a gap that reads as "beside": right of the till or above it.
        EXPECT_FALSE(h.Overlaps(t)) << where;
        const float gap = std::max(h.left - t.right, h.bottom - t.top) / height;
        EXPECT_GT(gap, 0.005f) << where;
        EXPECT_LT(gap, 0.09f) << where;
        // The same place against the till at every shape.
        const engine::Vector2 place{(h.left - t.right) / height, (h.bottom - t.top) / height};
        if (!firstPlace) firstPlace = place;
        EXPECT_NEAR(place.x, firstPlace->x, 0.005f) << where;
        EXPECT_NEAR(place.y, firstPlace->y, 0.005f) << where;

        // The money appears under the money held, clear of the till.
        const glm::mat4 handToWorld = engine::RenderQueue::LocalToWorld(hand->transform());
        const engine::Vector3 held(handToWorld * glm::vec4(scenes::HeldMoneyMiddle(0), 1));
        const Box drop = ScreenBox(*camera, spawner->transform().Position(), spawner->spawnRadius);
        EXPECT_FALSE(drop.Overlaps(t)) << where << ": money appears over the till";
        EXPECT_LT(drop.top, camera->WorldToScreenPoint(held).y) << where;
    }
    engine::Screen::ResetToDefault();
}

// What the cashier shows above the counter: his head, and his chest from the
// chin down to the counter's back edge, which hides the rest of him.
struct FigureOnScreen {
    Box head, chest;
};
FigureOnScreen SeenFigure(const engine::Camera& camera, engine::Object& figure) {
    FigureOnScreen seen;
    for (engine::Transform* c : figure.transform().Children()) {
        const Box part = ScreenBox(camera, c->gameObject());
        (c->gameObject().name == "Head" ? seen.head : seen.chest).Add(part);
    }
    const auto* counter = figure.transform().Parent()->Find("CounterCollider");
    const auto* box = counter->gameObject().GetComponent<engine::BoxCollider>();
    const glm::mat4 world = engine::RenderQueue::LocalToWorld(counter->gameObject().transform());
    float edge = -1e9f;
    for (int k = 0; k < 8; ++k) {
        const engine::Vector3 corner =
            box->Center() +
            box->Size() * 0.5f * engine::Vector3(k & 1 ? 1 : -1, k & 2 ? 1 : -1, k & 4 ? 1 : -1);
        edge = std::max(edge,
                        camera.WorldToScreenPoint(engine::Vector3(world * glm::vec4(corner, 1))).y);
    }
    seen.chest.bottom = std::max(seen.chest.bottom, edge);
    seen.chest.top = std::min(seen.chest.top, seen.head.bottom);
    return seen;
}

// The end screens (level complete, reached by paying; level failed, from the
// table and from the menu) at every shape: nothing they show covers the
// cashier's head, nor on the fail screens his chest (the complete screen gives
// his chest way to keep the product just handed over in view), every element
// is inside the screen and clear of the others, the button sits at the foot
// where a thumb reaches it, and from the menu the product row stays clear as
// well.
TEST_F(GameSceneFixture, TheEndScreensKeepClearOfTheCashierOnEveryScreenShape) {
    Launch();
    engine::Object& figure = engine->FindObjectOfType<Cashier>()->gameObject();
    auto check = [&](const char* canvasName, const char* when, bool rowClear, bool chestClear) {
        engine::Object* canvas = engine->Find(canvasName);
        ASSERT_TRUE(canvas && canvas->ActiveInHierarchy()) << when;
        for (const Shape& shape : Shapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            engine->StepFrames(2, Frame); // laid out for the shape, then placed under the cashier
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const FigureOnScreen seen = SeenFigure(*camera, figure);
            Box row;
            if (rowClear)
                for (ProductItem* item : scenes::CurrentProducts()) {
                    row.Add(ScreenBox(*camera, item->gameObject()));
                    row.Add(ScreenBox(*camera, item->endProduct->gameObject()));
                }
            std::vector<std::pair<std::string, engine::Rect>> shown;
            for (auto* g : canvas->GetComponentsInChildren<engine::Graphic>()) {
                const engine::Rect r = g->rectTransform().ScreenRect();
                if (r.width >= shape.width * 0.9f && r.height >= shape.height * 0.9f)
                    continue; // the dim over the whole scene
                const std::string name = g->gameObject().name;
                const std::string where = name + " of " + when + " at " + shape.name;
                EXPECT_FALSE(seen.head.Overlaps(r)) << where << " over the face";
                if (chestClear) {
                    EXPECT_FALSE(seen.chest.Overlaps(r)) << where << " over the chest";
                }
                if (rowClear) {
                    EXPECT_FALSE(row.Overlaps(r)) << where << " over the product row";
                }
                EXPECT_GE(r.x, 0) << where;
                EXPECT_LE(r.x + r.width, shape.width) << where;
                EXPECT_GE(r.y, 0) << where;
                if (g->transform().Parent() == &canvas->transform()) shown.emplace_back(name, r);
            }
            // The canvas's own elements (a ribbon with its title, the tally, the
            // button) lie apart from each other.
            for (size_t i = 0; i < shown.size(); ++i)
                for (size_t j = i + 1; j < shown.size(); ++j) {
                    const engine::Rect &a = shown[i].second, &b = shown[j].second;
                    EXPECT_FALSE(a.x < b.x + b.width && b.x < a.x + a.width &&
                                 a.y < b.y + b.height && b.y < a.y + a.height)
                        << shown[i].first << " over " << shown[j].first << " of " << when << " at "
                        << shape.name;
                }
            auto* button = canvas->GetComponentInChildren<engine::Button>();
            ASSERT_NE(button, nullptr);
            const engine::Rect b = engine::RectTransform::Of(button->gameObject()).ScreenRect();
            EXPECT_LT(b.y + b.height * 0.5f, shape.height * 0.25f)
                << "the button of " << when << " at " << shape.name << " in the thumb's reach";
        }
        engine::Screen::ResetToDefault();
    };

    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    engine->StepSeconds(1, Frame);
    check("StageFailCanvas", "the fail screen from the menu", true, true);

    GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(2.5, Frame); // at the table
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    engine->StepSeconds(1, Frame);
    check("StageFailCanvas", "the fail screen from the table", false, true);

    GameStateManager::Instance->ChangeState(GameStates::PLAYING);
    ASSERT_TRUE(StepUntil(scenes::LevelWon, 50));
    In().FeedFingerUp(1, HoldPoint);
    engine->StepSeconds(7, Frame); // the end sequence, then the screen
    check("StageCompleteCanvas", "the complete screen", false, false);
}

// The fail screen keeps the view it was reached from: from the menu the
// product row stays framed as on the menu (tags and all, no bare floor); while
// paying, the table as paying and the complete screen frame it.
TEST_F(GameSceneFixture, TheFailScreenKeepsTheFramingOfTheViewItIsReachedFrom) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    const engine::Vector3 menuAt = camera->transform().Position();
    const engine::Vector3 menuLook = camera->transform().Forward();
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    engine->StepSeconds(3, Frame);
    EXPECT_NEAR(glm::distance(camera->transform().Position(), menuAt), 0, 0.05f);
    EXPECT_GT(glm::dot(camera->transform().Forward(), menuLook), 0.999f) << "no turn to the floor";

    GameStateManager::Instance->ChangeState(GameStates::MAIN_MENU);
    ASSERT_TRUE(ChooseProduct(0));
    engine->StepSeconds(3, Frame); // at the table
    const engine::Vector3 tableAt = camera->transform().Position();
    const engine::Vector3 tableLook = camera->transform().Forward();
    EXPECT_GT(glm::distance(tableAt, menuAt), 0.2f) << "the table view is another view";
    GameStateManager::Instance->ChangeState(GameStates::LEVEL_FAIL);
    engine->StepSeconds(3, Frame);
    EXPECT_NEAR(glm::distance(camera->transform().Position(), tableAt), 0, 0.05f);
    EXPECT_GT(glm::dot(camera->transform().Forward(), tableLook), 0.999f);
}

// The hint points at every level's row from in front: at both ends of its
// slide its fingertip is on a product, the glove and its ripple (at its widest,
// on the counter) inside the screen and clear of the cashier's face and chest,
// at every shape.
TEST_F(GameSceneFixture, TheHintTapsEveryRowsProductsFromInFrontClearOfTheCashier) {
    Launch();
    ASSERT_TRUE(StepUntil(scenes::ProductRowSelectable, 3));
    auto* hint = engine->FindObjectOfType<HandAnim>();
    ASSERT_NE(hint, nullptr);
    auto* atRow = hint->GetComponent<HintAtRow>();
    auto* pulse = hint->GetComponent<HintPulse>();
    ASSERT_TRUE(atRow && pulse);
    engine::Transform& hand = hint->transform();
    const engine::Vector3 shown = hand.Position();
    const engine::Vector3 eye = engine::Camera::Main()->transform().Position();
    const engine::Vector3 placed =
        atRow->Place(*scenes::CurrentProductHandler(), eye).value().fingertip;
    EXPECT_NEAR(shown.y, placed.y, 1e-4f) << "placed at the row shown";
    EXPECT_NEAR(shown.z, placed.z, 1e-4f) << "placed at the row shown";
    engine::Object& figure = engine->FindObjectOfType<Cashier>()->gameObject();
    engine::Object* ring = engine->Find("TapRing");
    ASSERT_NE(ring, nullptr);
    for (const auto& level : LevelManager::Instance->levels) {
        const ProductHandler& row = *level->GetComponent<ProductHandler>();
        const engine::Vector3 tipAt = atRow->Place(row, eye).value().fingertip;
        for (const Shape& shape : Shapes) {
            engine::Screen::SetSize(shape.width, shape.height);
            const engine::Camera* camera = engine::Camera::Main();
            ASSERT_NE(camera, nullptr);
            const FigureOnScreen seen = SeenFigure(*camera, figure);
            // Held at each end of its slide (no frame is stepped in between).
            for (float x : {hint->startX, hint->endX}) {
                hand.SetLocalPosition({x, hand.LocalPosition().y, hand.LocalPosition().z});
                hand.SetPosition({hand.Position().x, tipAt.y, tipAt.z});
                pulse->Pose(); // the glove leans for the place
                ring->transform().SetLocalScale(engine::Vector3(pulse->ringTo));
                const std::string where =
                    level->name + " at " + shape.name + ", x " + std::to_string(x);
                Box at = ScreenBox(*camera, hint->gameObject(), true);
                EXPECT_GE(at.left, 0) << where;
                EXPECT_LE(at.right, shape.width) << where;
                EXPECT_GE(at.bottom, 0) << where;
                EXPECT_FALSE(at.Overlaps(seen.head)) << where << ": over the face";
                EXPECT_FALSE(at.Overlaps(seen.chest)) << where << ": over the chest";
                const engine::Vector3 tip = camera->WorldToScreenPoint(hand.Position());
                bool onProduct = false;
                for (const auto& item : row.products) {
                    const Box model = ScreenBox(*camera, item->endProduct->gameObject(), true);
                    onProduct |= tip.x > model.left && tip.x < model.right &&
                                 tip.y > model.bottom && tip.y < model.top;
                }
                EXPECT_TRUE(onProduct) << where << ": the fingertip on a product";
            }
        }
    }
    hand.SetPosition(shown);
    engine::Screen::ResetToDefault();
}

} // namespace
