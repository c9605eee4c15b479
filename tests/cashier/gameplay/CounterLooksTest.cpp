// What the counter shows, in the real game scene: the cashier answers its
// triggers, notes print the value a piece is worth, and each shop brings
// its own light.
#include "GameSceneFixture.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/NoteFace.h"
#include "cashier/gameplay/ShopLighting.h"
#include "engine/animation/Animator.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"

#include <glm/gtc/quaternion.hpp>

namespace {

engine::Transform* Child(engine::Object& root, std::initializer_list<const char*> path) {
    engine::Transform* t = &root.transform();
    for (const char* name : path) {
        engine::Transform* next = nullptr;
        for (engine::Transform* c : t->Children())
            if (c->gameObject().name == name) next = c;
        if (!next) return nullptr;
        t = next;
    }
    return t;
}

TEST_F(GameSceneFixture, TheCashiersFaceAnswersEachTrigger) {
    Launch();
    Cashier* cashier = engine->FindObjectOfType<Cashier>(); // of the shown shop
    ASSERT_NE(cashier, nullptr);
    engine::Object& figure = cashier->gameObject();
    auto* animator = figure.GetComponent<engine::Animator>();
    engine::Transform* mouth = Child(figure, {"Head", "Mouth"});
    engine::Transform* cash = Child(figure, {"ArmR", "Cash"});
    ASSERT_TRUE(animator && mouth && cash);
    const engine::Vector3 restMouth = mouth->LocalScale();
    auto play = [&](const char* trigger, float seconds) {
        animator->SetTrigger(trigger);
        for (int i = 0; i < int(seconds * 60); ++i)
            engine->Step(Frame);
    };

    play("happy", 0.25f); // a grin: the mouth widens and opens
    EXPECT_GT(mouth->LocalScale().y, restMouth.y * 1.5f);
    StepUntil([&] { return !animator->IsPlaying(); }, 3);
    // Waiting for the player: a glance down at the counter and the right hand
    // drumming its fingers; the smile stays, no frown at someone not yet paying.
    engine::Transform* head = Child(figure, {"Head"});
    engine::Transform* arm = Child(figure, {"ArmR"});
    ASSERT_TRUE(head && arm);
    const float armRest = glm::eulerAngles(arm->LocalRotation()).x;
    play("sad", 0.25f);
    EXPECT_GT(glm::degrees(glm::eulerAngles(head->LocalRotation()).x), 10) << "looks down";
    EXPECT_NEAR(glm::eulerAngles(mouth->LocalRotation()).z, 0, 0.01f) << "the smile stays";
    int taps = 0;
    float last = glm::eulerAngles(arm->LocalRotation()).x, direction = 0;
    for (int i = 0; i < 60 && animator->IsPlaying(); ++i) {
        engine->Step(Frame);
        const float now = glm::eulerAngles(arm->LocalRotation()).x;
        const float d = now < last ? -1.0f : now > last ? 1.0f : direction;
        if (d > 0 && direction < 0) ++taps; // the hand came back up from a tap
        direction = d;
        last = now;
    }
    EXPECT_GE(taps, 3) << "the fingers drum on the counter";
    StepUntil([&] { return !animator->IsPlaying(); }, 3);
    EXPECT_NEAR(glm::eulerAngles(arm->LocalRotation()).x, armRest, 0.02f);
    EXPECT_LT(cash->LocalScale().x, 0.01f) << "empty hands until the money is pulled in";
    play("drag", 1.3f);
    EXPECT_GT(cash->LocalScale().x, 0.5f) << "the right hand holds the takings";
    StepUntil([&] { return !animator->IsPlaying(); }, 5);
    EXPECT_LT(cash->LocalScale().x, 0.01f);
}

TEST_F(GameSceneFixture, NotesPrintTheValueAPieceIsWorth) {
    Launch();
    ASSERT_NE(PoolManager::instance.Get(), nullptr);
    ASSERT_FALSE(PoolManager::instance->dollars.empty());
    engine::Object* note = PoolManager::instance->dollars.front().Get();
    auto* face = note->GetComponent<NoteFace>();
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->faces.size(), MoneyManager::instance->moneyVal.size());
    note->SetActive(true);
    const auto* renderer = note->GetComponent<engine::MeshRenderer>();
    ASSERT_TRUE(renderer->material.image);
    EXPECT_EQ(renderer->material.image,
              face->FaceFor(MoneyManager::instance->GetCurrentMoneyVal()));
    EXPECT_EQ(renderer->material.image->name, "note 25c"); // the first rung of the ladder
    // Faces differ by value and are made once.
    EXPECT_NE(face->FaceFor(4), face->FaceFor(40));
    EXPECT_EQ(face->FaceFor(4)->name, "note $4");
    EXPECT_EQ(face->FaceFor(2.4f)->name, "note $2.40");
}

TEST_F(GameSceneFixture, TheShownShopSetsTheLightAndItsShadowsCoverTheCounter) {
    Launch();
    const auto shops = engine->FindObjectsOfType<ShopLighting>(true);
    EXPECT_EQ(shops.size(), 3u);
    ShopLighting* shown = engine->FindObjectOfType<ShopLighting>();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->gameObject().name, "Corner shop");
    engine::Light* light = shown->light.Get();
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(light->color, shown->color);
    EXPECT_GT(light->shadowRadius, 0.5f);
    EXPECT_LT(light->shadowRadius, 3.0f) << "a map for the counter, not the room";
    EXPECT_EQ(engine::RenderSettings::Current().ambientGroundLight, shown->ambientGround);
}

// The goods on each shop's shelves and every product on the row stand wholly
// inside the product view of a portrait screen, from 9:16 to the narrow 9:21.
TEST_F(GameSceneFixture, NoShopsGoodsOrProductsAreCutOffInPortrait) {
    Launch();
    const auto shops = engine->FindObjectsOfType<ShopLighting>(true);
    ASSERT_EQ(shops.size(), 3u);
    auto outside = [](const engine::Camera& camera, const engine::MeshRenderer& r) {
        const glm::mat4 world = engine::RenderQueue::LocalToWorld(r.transform());
        const auto b = r.sharedMesh->Bounds();
        for (int k = 0; k < 8; ++k) {
            const engine::Vector3 corner(k & 1 ? b.max.x : b.min.x, k & 2 ? b.max.y : b.min.y,
                                         k & 4 ? b.max.z : b.min.z);
            const engine::Vector3 v =
                camera.WorldToViewportPoint(engine::Vector3(world * glm::vec4(corner, 1)));
            if (v.x < 0 || v.x > 1 || v.y < 0 || v.y > 1) return true;
        }
        return false;
    };
    for (const auto& [width, height] : {std::pair{1080, 1920}, std::pair{1080, 2520}}) {
        engine::Screen::SetSize(width, height);
        // Every shop is seen through the one gameplay camera, at the product view.
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        for (ShopLighting* shop : shops) {
            engine::Object& root = shop->gameObject();
            int goods = 0;
            for (auto* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
                if (r->gameObject().name == "Goods") {
                    ++goods;
                    EXPECT_FALSE(outside(*camera, *r))
                        << root.name << " at " << width << "x" << height << ": goods cut off";
                }
            EXPECT_GT(goods, 6) << root.name;
        }
        // The product rows, seen through the same camera.
        for (const auto& handle : LevelManager::Instance->levels)
            for (auto* r : handle.Get()->GetComponentsInChildren<engine::MeshRenderer>(true))
                if (r->gameObject().name == "Mesh" && r->sharedMesh) {
                    EXPECT_FALSE(outside(*camera, *r))
                        << handle.Get()->name << " at " << width << "x" << height << ": "
                        << r->transform().Parent()->gameObject().name << " is cut off";
                }
    }
    engine::Screen::ResetToDefault();
}

} // namespace
