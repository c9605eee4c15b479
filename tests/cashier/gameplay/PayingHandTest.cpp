// The paying hand in the game scene: it shows only while money drops, holds
// the kind of money being paid, tips with each burst while a finger is down
// and rests without one; its shadow stays on the counter top under it.
#include "GameSceneFixture.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/looks/HandModels.h"
#include "engine/render/MeshRenderer.h"

#include <algorithm>

namespace {

PayingHandLook* Part(engine::Engine& engine, const char* name) {
    for (auto* look : engine.FindObjectsOfType<PayingHandLook>(true))
        if (look->gameObject().name == name && look->gameObject().ActiveInHierarchy()) return look;
    return nullptr;
}

TEST_F(GameSceneFixture, ThePayingHandTipsWithEachBurstAndRestsWithoutAFinger) {
    Launch();
    PayingHandLook* hand = Part(*engine, "CoinHand");
    PayingHandLook* shadow = Part(*engine, "HandShadow");
    ASSERT_TRUE(hand && shadow);
    auto* handRenderer = hand->gameObject().GetComponent<engine::MeshRenderer>();
    engine->Step(Frame);
    EXPECT_FALSE(handRenderer->Enabled()) << "no hand before a product is chosen";

    ASSERT_TRUE(ChooseProduct(0));
    Spawner* spawner = engine->FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(0.5, Frame);
    EXPECT_TRUE(handRenderer->Enabled());
    EXPECT_EQ(handRenderer->sharedMesh, scenes::PayingHandMesh(0)) << "copper coins in hand";
    // Every burst tips the hand; it is back level before the next one.
    float most = 0;
    int tipped = 0;
    bool wasTipped = false;
    const int burstsBefore = spawner->BurstCount();
    for (int i = 0; i < 60; ++i) {
        engine->Step(Frame);
        most = std::max(most, hand->Tip());
        const bool isTipped = hand->Tip() > 5;
        tipped += isTipped && !wasTipped ? 1 : 0;
        wasTipped = isTipped;
    }
    const int bursts = spawner->BurstCount() - burstsBefore;
    EXPECT_GT(most, 15.0f);
    EXPECT_GE(tipped, bursts - 1) << "a flick for each of the " << bursts << " bursts";

    // The shadow lies on the counter top, under the hand, however high it is.
    const engine::Vector3 h = hand->transform().Position(), s = shadow->transform().Position();
    EXPECT_NEAR(s.y, 1.0f, 0.01f);
    EXPECT_GT(h.y, s.y + 0.3f);
    EXPECT_NEAR(s.x, h.x, 0.05f);
    EXPECT_NEAR(s.z, h.z, 0.1f);

    // Without a finger the idle bursts go on, and the hand lies still.
    In().FeedFingerUp(1, HoldPoint);
    engine->StepSeconds(0.3, Frame);
    const int idleBefore = spawner->BurstCount();
    float idleMost = 0;
    for (int i = 0; i < 90; ++i) {
        engine->Step(Frame);
        idleMost = std::max(idleMost, hand->Tip());
    }
    EXPECT_GT(spawner->BurstCount(), idleBefore);
    EXPECT_EQ(idleMost, 0.0f);
}

} // namespace
