// What the counter shows, in the real game scene: the cashier answers its
// triggers, notes print the value a piece is worth, and each shop brings
// its own light.
#include "GameSceneFixture.h"
#include "cashier/gameplay/Cashier.h"
#include "cashier/gameplay/CashierGaze.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/NoteFace.h"
#include "cashier/gameplay/ShopLighting.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/looks/CashierFigure.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Gaze.h"
#include "engine/animation/Skeleton.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"

#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

namespace {

float PitchOf(const engine::Transform& t) {
    return glm::degrees(glm::eulerAngles(t.LocalRotation()).x);
}

// The cashier's clips, each seen in the joints it moves; the face's own layer
// plays over the body's.
TEST_F(GameSceneFixture, TheCashierAnswersEachTriggerWithBodyAndFace) {
    Launch();
    Cashier* cashier = engine->FindObjectOfType<Cashier>(); // of the shown shop
    ASSERT_NE(cashier, nullptr);
    engine::Object& figure = cashier->gameObject();
    auto* animator = figure.GetComponent<engine::Animator>();
    auto joint = [&](const char* name) { return engine::FindJoint(figure.transform(), name); };
    engine::Transform *mouth = joint("Mouth"), *grin = joint("MouthOpen"), *cash = joint("Cash"),
                      *head = joint("Head"), *hand = joint("HandR"), *handL = joint("HandL");
    ASSERT_TRUE(animator && mouth && grin && cash && head && hand && handL);
    const float restY = figure.transform().LocalPosition().y;
    auto play = [&](const char* trigger, float seconds) {
        animator->SetTrigger(trigger);
        for (int i = 0; i < int(seconds * 60); ++i)
            engine->Step(Frame);
    };
    auto settle = [&] {
        StepUntil([&] { return !animator->IsPlaying() && !animator->IsPlaying("face"); }, 4);
    };

    play("happy", 0.15f); // a hop, and the smile opens into a grin
    EXPECT_GT(figure.transform().LocalPosition().y, restY + 0.05f);
    EXPECT_GT(grin->LocalScale().y, 0.5f);
    EXPECT_LT(mouth->LocalScale().y, 0.1f);
    settle();
    EXPECT_LT(grin->LocalScale().y, 0.01f) << "back to the smile";

    // Waiting for the player: a glance down at the counter, a flat mouth, and
    // the right hand's fingers drumming on it.
    const float headRest = PitchOf(*head);
    const engine::Quaternion handRest = hand->LocalRotation();
    auto bent = [&] { return engine::math::Angle(hand->LocalRotation(), handRest); };
    play("sad", 0.3f);
    EXPECT_GT(PitchOf(*head) - headRest, 10) << "looks down";
    EXPECT_LT(mouth->LocalScale().y, 0.5f) << "the mouth pressed flat";
    int taps = 0;
    float last = bent(), direction = 0;
    for (int i = 0; i < 90 && animator->IsPlaying(); ++i) {
        engine->Step(Frame);
        const float now = bent();
        const float d = now < last ? -1.0f : now > last ? 1.0f : direction;
        if (d < 0 && direction > 0 && now > 10) ++taps; // the hand came back from a tap
        direction = d;
        last = now;
    }
    EXPECT_GE(taps, 3) << "the fingers drum on the counter";
    settle();
    EXPECT_NEAR(bent(), 0, 0.05f);

    // The drag: both hands reach out over the counter, then the right comes
    // back holding the takings.
    EXPECT_LT(cash->LocalScale().x, 0.01f) << "empty hands until the money is pulled in";
    const float reachFrom = handL->Position().z;
    play("drag", 0.4f);
    EXPECT_LT(handL->Position().z, reachFrom - 0.15f) << "reaches towards the counter";
    play("cheer", 1.0f); // the face's joy does not cut the sweep
    EXPECT_EQ(animator->CurrentClip(), "drag");
    EXPECT_GT(grin->LocalScale().y, 0.5f);
    EXPECT_GT(cash->LocalScale().x, 0.5f) << "the right hand holds the takings";
    settle();
    EXPECT_LT(cash->LocalScale().x, 0.01f);
}

// Alive while idle: he breathes and blinks by himself, and his eyes follow
// the hint over the products, then the money as it lands.
TEST_F(GameSceneFixture, TheCashierBreathesBlinksAndWatches) {
    Launch();
    Cashier* cashier = engine->FindObjectOfType<Cashier>();
    ASSERT_NE(cashier, nullptr);
    engine::Object& figure = cashier->gameObject();
    engine::Transform *torso = engine::FindJoint(figure.transform(), "Torso"),
                      *eye = engine::FindJoint(figure.transform(), "EyeL"),
                      *pupil = engine::FindJoint(figure.transform(), "PupilL");
    auto* gaze = figure.GetComponent<CashierGaze>();
    ASSERT_TRUE(torso && eye && pupil && gaze);
    auto* eyes = figure.GetComponent<engine::Gaze>();
    ASSERT_NE(eyes, nullptr);
    const engine::Vector3 pupilRest = pupil->LocalPosition();
    float chest[2] = {10, 0}, lid = 1, pupilX[2] = {10, -10};
    for (int i = 0; i < 8 * 60; ++i) {
        engine->Step(Frame);
        chest[0] = std::min(chest[0], torso->LocalScale().z);
        chest[1] = std::max(chest[1], torso->LocalScale().z);
        lid = std::min(lid, eye->LocalScale().y);
        pupilX[0] = std::min(pupilX[0], pupil->LocalPosition().x);
        pupilX[1] = std::max(pupilX[1], pupil->LocalPosition().x);
        const engine::Vector3 off = pupil->LocalPosition() - pupilRest;
        ASSERT_LE(std::hypot(off.x / eyes->reach.x, off.y / eyes->reach.y), 1.01f)
            << "the pupil stays inside its eye";
    }
    EXPECT_GT(chest[1] - chest[0], 0.015f) << "breathing";
    EXPECT_LT(lid, 0.2f) << "a blink";
    ASSERT_TRUE(gaze->hint && gaze->hint->ActiveInHierarchy());
    EXPECT_EQ(*gaze->Choose(), gaze->hint->transform().Position());
    EXPECT_GT(pupilX[1] - pupilX[0], 0.01f) << "the eyes follow the sliding hint";

    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(0, HoldPoint);
    engine->StepSeconds(1.5, Frame);
    const engine::Vector3 at = *gaze->Choose();
    const engine::Vector3 hand = gaze->spawner->transform().Position();
    EXPECT_NEAR(at.x, hand.x, 1e-4f);
    EXPECT_NEAR(at.y, gaze->counterY, 1e-4f) << "at the counter under the paying hand";
    In().FeedFingerUp(0, HoldPoint);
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

// The cashier stands out in every shop: his shirt apart from the wall in hue
// and in lightness, his apron apart from his shirt, on every shipped shop and
// on a grey, a black and a white wall.
TEST(CashierOutfit, StandsOutFromEveryShopsWall) {
    std::vector<scenes::EnvironmentContent> shops = scenes::Gameplay().environments;
    ASSERT_EQ(shops.size(), 3u);
    for (engine::Color wall :
         {engine::Color(0.5f, 0.5f, 0.5f), engine::Color(0, 0, 0), engine::Color(1, 1, 1)}) {
        shops.emplace_back();
        shops.back().name = "plain";
        shops.back().wall = wall;
    }
    for (const scenes::EnvironmentContent& shop : shops) {
        const scenes::CashierOutfit o = scenes::OutfitFor(shop);
        EXPECT_GE(scenes::ContrastRatio(o.shirt, shop.wall), scenes::ShirtOnWall - 0.01f)
            << shop.name;
        EXPECT_GE(scenes::ContrastRatio(o.apron, o.shirt), scenes::ApronOnShirt - 0.01f)
            << shop.name;
        const auto spread = [](engine::Color c) {
            return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b});
        };
        EXPECT_GT(spread(o.apron), 0.15f) << shop.name << ": a coloured apron, not a grey one";
    }
}
