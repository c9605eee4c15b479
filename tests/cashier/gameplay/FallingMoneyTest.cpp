// Falling money in the real game scene: a piece that goes over the counter's
// front falls out of the picture (hidden once below the counter's top and out
// of view, or once it would hang there unsimulated; what was paid stays as it
// was), and a piece has its soft contact shadow only once it rests.
#include "GameSceneFixture.h"
#include "cashier/gameplay/FallOffCounter.h"
#include "cashier/gameplay/MoneyManager.h"
#include "engine/core/Object.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

#include <vector>

namespace {

std::vector<engine::Object*> HandedOut() {
    std::vector<engine::Object*> pieces;
    const engine::Transform& pool = PoolManager::instance->transform();
    for (int i = 1; i < pool.ChildCount(); ++i) // the first child is the sweeper
        if (pool.GetChild(i)->gameObject().ActiveSelf())
            pieces.push_back(&pool.GetChild(i)->gameObject());
    return pieces;
}

} // namespace

TEST_F(GameSceneFixture, MoneyOffTheCountersFrontFallsOutOfViewAndStaysPaid) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(1.5, Frame);
    In().FeedFingerUp(1, HoldPoint);
    engine->StepSeconds(1.5, Frame); // the last burst has landed
    std::vector<engine::Object*> pieces = HandedOut();
    ASSERT_GE(pieces.size(), 3u);
    const float paid = MoneyManager::instance->MoneySpent();
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);

    // One goes over the front edge, one is left hanging in front of the
    // counter without its body, as the spawner's removal leaves a late one.
    engine::Object* falling = pieces[0];
    engine::Object* hanging = pieces[1];
    falling->transform().SetPosition({0, 1.05f, -0.8f});
    falling->GetComponent<engine::Rigidbody>()->SetVelocity({0, 0, 0});
    hanging->transform().SetPosition({0.2f, 0.9f, -0.8f});
    engine->DestroyNow(hanging->GetComponent<engine::Rigidbody>());
    const float inView = camera->WorldToViewportPoint(hanging->transform().Position()).y;
    EXPECT_GT(inView, 0) << "in the picture, where it would hang";
    engine->Step(Frame);
    EXPECT_FALSE(hanging->ActiveSelf()) << "put away at once";
    EXPECT_TRUE(falling->ActiveSelf()) << "above the counter's top it is still seen";

    // Falling on, it is seen until it has left the picture below.
    bool leftTheView = false;
    for (int i = 0; i < 120 && falling->ActiveSelf(); ++i) {
        leftTheView = camera->WorldToViewportPoint(falling->transform().Position()).y < 0;
        engine->Step(Frame);
    }
    EXPECT_FALSE(falling->ActiveSelf());
    EXPECT_TRUE(leftTheView) << "put away only once out of view";

    // The rest lie on the counter as they were, and the payment is unchanged.
    for (size_t i = 2; i < pieces.size(); ++i)
        EXPECT_TRUE(pieces[i]->ActiveSelf()) << "piece " << i << " on the counter";
    EXPECT_EQ(MoneyManager::instance->MoneySpent(), paid);
}

TEST_F(GameSceneFixture, APieceHasItsContactShadowOnlyOnceItRests) {
    Launch();
    ASSERT_TRUE(ChooseProduct(0));
    In().FeedFingerDown(1, HoldPoint);
    engine->StepSeconds(1, Frame);
    In().FeedFingerUp(1, HoldPoint);
    // Every piece in the air has none, from the frame it appears in (placed at
    // rest, pushed in the next step); the pieces lying still have theirs.
    int falling = 0;
    for (int i = 0; i < 90; ++i) {
        engine->Step(Frame);
        for (engine::Object* piece : HandedOut()) {
            const auto* body = piece->GetComponent<engine::Rigidbody>();
            if (!body || piece->transform().Position().y < 1.1f) continue;
            ++falling;
            EXPECT_FALSE(piece->GetComponent<engine::MeshRenderer>()->contactShadow)
                << "a ring in the air around a piece falling at " << glm::length(body->Velocity())
                << " m/s";
        }
    }
    EXPECT_GT(falling, 5);
    // The idle bursts go on: the pieces that have come to rest.
    engine->StepSeconds(2, Frame);
    int resting = 0;
    for (engine::Object* piece : HandedOut()) {
        const auto* body = piece->GetComponent<engine::Rigidbody>();
        if (body && glm::length(body->Velocity()) > 0.05f) continue;
        ++resting;
        EXPECT_TRUE(piece->GetComponent<engine::MeshRenderer>()->contactShadow) << "at rest";
    }
    EXPECT_GT(resting, 5);
}
