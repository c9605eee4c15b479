// How the table is framed on every phone and tablet shape, from the narrow
// 9:21 to the 3:4 of a tablet: the cashier's whole head and both hands stay
// inside the view and below the interface's top row on the menu, while paying
// and on the complete screen; the paying hand keeps its place beside the till,
// drops its money clear of it and has its shadow under it; and the fail screen
// is framed as the view it fails from.
#include "GameSceneFixture.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/looks/HandModels.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "template/game_states/GameStateManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

using Quorlan::GameStatesFactory::GameStates;

namespace {

struct Shape {
    const char* name;
    int width, height;
};
constexpr Shape Shapes[] = {
    {"9:16", 1080, 1920}, {"9:19.5", 1080, 2340}, {"9:21", 1080, 2520}, {"3:4", 1536, 2048}};

struct Box {
    float left = 1e9f, bottom = 1e9f, right = -1e9f, top = -1e9f;
    void Add(engine::Vector3 v) {
        left = std::min(left, v.x), right = std::max(right, v.x);
        bottom = std::min(bottom, v.y), top = std::max(top, v.y);
    }
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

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

// The screen box of a part of the figure, its children included.
Box ScreenBox(const engine::Camera& camera, engine::Object& part) {
    Box box;
    for (auto* r : part.GetComponentsInChildren<engine::MeshRenderer>()) {
        if (!r->sharedMesh || r->transform().LocalScale().x < 0.01f) continue;
        const glm::mat4 world = engine::RenderQueue::LocalToWorld(r->transform());
        const auto b = r->sharedMesh->Bounds();
        for (int k = 0; k < 8; ++k) {
            const engine::Vector3 corner(k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                                         k & 4 ? b.max.z : b.min.z);
            box.Add(camera.WorldToScreenPoint(engine::Vector3(world * glm::vec4(corner, 1))));
        }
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

engine::Object* ActiveNamed(engine::Engine& engine, const char* name) {
    for (auto* r : engine.FindObjectsOfType<engine::MeshRenderer>())
        if (r->gameObject().name == name) return &r->gameObject();
    return nullptr;
}

// The hand and the till are both placed from the counter, so that the hand
// holds its money right of the till, above the counter, at one place in the
// picture (in screen heights) whatever the screen's width: the money leaves
// the hand clear of the till, and the shadow lies under the hand.
TEST_F(GameSceneFixture, ThePayingHandKeepsItsPlaceBesideTheTillOnEveryScreenShape) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    engine->StepSeconds(3, Frame); // the camera has reached the table; the hand is at rest
    engine::Object* hand = ActiveNamed(*engine, "CoinHand");
    engine::Object* till = ActiveNamed(*engine, "Register");
    engine::Object* shadow = ActiveNamed(*engine, "HandShadow");
    Spawner* spawner = engine->FindObjectOfType<Spawner>();
    ASSERT_TRUE(hand && till && shadow && spawner);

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

        // The shadow on the counter under the hand.
        const engine::Vector3 s = camera->WorldToScreenPoint(shadow->transform().Position());
        EXPECT_GT(s.x, h.left) << where;
        EXPECT_LT(s.x, h.right) << where;
        EXPECT_LT(s.y, h.bottom) << where;
    }
    engine::Screen::ResetToDefault();
}

// The fail screen keeps the view it was reached from: from the menu the
// product row stays framed as on the menu (tags and all, no bare floor).
TEST_F(GameSceneFixture, TheFailScreenFromTheMenuKeepsTheMenusFraming) {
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
}

} // namespace
