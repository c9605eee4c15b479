// The paying hand in the game scene: it shows only while money drops, holds
// the kind of money being paid, tips with each burst while a finger is down
// and rests without one; it casts its shadow only while it is drawn; the
// money it pays appears under the money it holds and falls onto the counter.
#include "GameSceneFixture.h"
#include "cashier/content/GameplayContent.h"
#include "cashier/gameplay/MoneyManager.h"
#include "cashier/gameplay/PayingHandLook.h"
#include "cashier/gameplay/Spawner.h"
#include "cashier/looks/HandModels.h"
#include "cashier/looks/MoneyLooks.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <set>
#include <vector>

namespace {

PayingHandLook* Part(engine::Engine& engine, const char* name) {
    for (auto* look : engine.FindObjectsOfType<PayingHandLook>(true))
        if (look->gameObject().name == name && look->gameObject().ActiveInHierarchy()) return look;
    return nullptr;
}

TEST_F(GameSceneFixture, ThePayingHandTipsWithEachBurstAndRestsWithoutAFinger) {
    Launch();
    PayingHandLook* hand = Part(*engine, "CoinHand");
    ASSERT_TRUE(hand);
    auto* handRenderer = hand->gameObject().GetComponent<engine::MeshRenderer>();
    engine->Step(Frame);
    EXPECT_FALSE(handRenderer->Enabled()) << "no hand before a product is chosen";

    ASSERT_TRUE(ChooseProduct(0));
    Spawner* spawner = engine->FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(0.5, Frame);
    EXPECT_TRUE(handRenderer->Enabled());
    // Every burst tips the hand and lets the money go: holding, releasing,
    // open, holding again; it is back level before the next one.
    float most = 0;
    int tipped = 0;
    bool wasTipped = false;
    std::set<int> poses;
    std::vector<int> order;
    const int burstsBefore = spawner->BurstCount();
    for (int i = 0; i < 60; ++i) {
        engine->Step(Frame);
        EXPECT_EQ(handRenderer->sharedMesh,
                  scenes::PayingHandMesh(0, scenes::HandPose(hand->Pose())))
            << "copper coins in hand, in the pose it is in";
        poses.insert(hand->Pose());
        if (order.empty() || order.back() != hand->Pose()) order.push_back(hand->Pose());
        most = std::max(most, hand->Tip());
        const bool isTipped = hand->Tip() > 5;
        tipped += isTipped && !wasTipped ? 1 : 0;
        wasTipped = isTipped;
    }
    const int bursts = spawner->BurstCount() - burstsBefore;
    EXPECT_GT(most, 15.0f);
    EXPECT_GE(tipped, bursts - 1) << "a flick for each of the " << bursts << " bursts";
    EXPECT_EQ(poses, (std::set<int>{0, 1, 2})) << "three poses";
    for (size_t i = 1; i < order.size(); ++i)
        EXPECT_EQ(order[i], (order[i - 1] + 1) % 3) << "hold, release, open, hold";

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
    EXPECT_EQ(hand->Pose(), 0) << "holding its money while still";
}

// Paying with notes, the hand holds a fan of them printed with the value each
// piece is worth, posed with the hand.
TEST_F(GameSceneFixture, TheNoteHandHoldsAFanPrintedWithTheValuePaid) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    MoneyManager::instance->SetMoneyIndex(18); // the first rung of notes
    MoneyManager::instance->Init(100000);
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(0.6, Frame);
    PayingHandLook* fan = Part(*engine, "NoteFan");
    ASSERT_NE(fan, nullptr);
    auto* r = fan->gameObject().GetComponent<engine::MeshRenderer>();
    EXPECT_TRUE(r->Enabled());
    ASSERT_TRUE(r->material.image);
    EXPECT_EQ(r->material.image,
              scenes::NoteFaceImage(MoneyManager::instance->GetCurrentMoneyVal()));
    std::set<int> poses;
    for (int i = 0; i < 60; ++i) {
        engine->Step(Frame);
        poses.insert(fan->Pose());
        EXPECT_EQ(r->sharedMesh, scenes::NoteFanMesh(scenes::HandPose(fan->Pose())));
    }
    EXPECT_EQ(poses.size(), 3u);
    In().FeedFingerUp(1, HoldPoint);
}

// No shadow without its caster: the hand and its sleeve cast theirs where the
// light puts it, drawn from their own meshes in the frames they are drawn, and
// nothing else stands for it (no soft disc left on the counter under a hand
// held high, or before one is there).
TEST_F(GameSceneFixture, TheHandsShadowComesOnlyWithTheHand) {
    Launch();
    const auto handParts = [&] {
        engine::RenderQueue queue;
        queue.Collect(*engine);
        int drawn = 0, casting = 0;
        for (const engine::RenderBatch& batch : queue.Batches())
            for (const engine::MeshRenderer* r : batch.renderers) {
                const std::string& name = r->gameObject().name;
                EXPECT_NE(name, "HandShadow") << "a shadow of its own under the hand";
                if (name != "CoinHand" && name != "DollarHand" && name != "Sleeve") continue;
                ++drawn;
                casting += r->castShadows ? 1 : 0;
            }
        return std::pair{drawn, casting};
    };
    engine->Step(Frame);
    EXPECT_EQ(handParts(), std::pair(0, 0)) << "no hand before a product is chosen";
    ASSERT_TRUE(ChooseProduct(0));
    engine->StepSeconds(0.5, Frame);
    EXPECT_EQ(handParts(), std::pair(2, 2)) << "the hand holding coins and its sleeve";
}

// Every piece, coin or note, appears below the money in the hand, within the
// drop ball under it (not among the fingers, not above the hand) and high
// enough over the counter to fall onto it; nearly all of them land there.
TEST_F(GameSceneFixture, MoneyAppearsUnderTheHeldMoneyAndFallsOntoTheCounter) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    MoneyManager::instance->Init(100000); // a price no note pays off in these seconds
    Spawner* spawner = engine->FindObjectOfType<Spawner>();
    ASSERT_NE(spawner, nullptr);
    engine::Transform& pool = PoolManager::instance->transform();
    std::set<const engine::Object*> seen;
    int checked = 0;
    // Notes leave from a little nearer the front than coins (see the content).
    const scenes::GameplayContent& content = scenes::Gameplay();
    const engine::Vector3 shift = content.noteSpawnerOffset - content.spawnerOffset;
    auto watch = [&](const char* handName, int kind, float seconds) {
        const float nearer = kind == 3 ? glm::length(glm::vec2(shift.x, shift.z)) : 0.0f;
        In().FeedFingerDown(1, HoldPoint);
        for (int i = 0; i < int(seconds * 60); ++i) {
            engine->Step(Frame);
            PayingHandLook* hand = Part(*engine, handName);
            ASSERT_NE(hand, nullptr) << handName;
            const engine::Vector3 held(engine::RenderQueue::LocalToWorld(hand->transform()) *
                                       glm::vec4(scenes::HeldMoneyMiddle(kind), 1));
            for (int c = 1; c < pool.ChildCount(); ++c) {
                const engine::Object& piece = pool.GetChild(c)->gameObject();
                if (!piece.ActiveInHierarchy() || !seen.insert(&piece).second) continue;
                // Seen in the frame it appeared: it has fallen at most a frame's worth.
                const engine::Vector3 p = piece.transform().Position();
                const std::string what = std::string(handName) + " piece " + std::to_string(c);
                EXPECT_LT(p.y, held.y - 0.03f) << what << " among the fingers";
                EXPECT_GT(p.y, 1.15f) << what << " too low to fall";
                EXPECT_LT(glm::length(glm::vec2(p.x - held.x, p.z - held.z)),
                          spawner->RadiusFor(spawner->ItemToSpawn()) + nearer + 0.03f)
                    << what << " not under the hand";
                ++checked;
            }
        }
        In().FeedFingerUp(1, HoldPoint);
        engine->Step(Frame);
    };
    watch("CoinHand", 0, 3);
    MoneyManager::instance->SetMoneyIndex(18); // notes from here on
    engine->Step(Frame);
    watch("DollarHand", 3, 3);
    EXPECT_GT(checked, 25);
    engine->StepSeconds(3, Frame);
    const scenes::CounterPile pile = scenes::PiecesOnCounter();
    EXPECT_GE(pile.onCounter, pile.dropped * 9 / 10) << pile.onCounter << " of " << pile.dropped;
}

} // namespace
