#include "LevelFixture.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

// Coins are real bodies: pushed down once when placed, their body removed
// after 5 s of real time, whatever the time scale.
TEST_F(LevelFixture, CoinsArePushedOnceAndLoseTheirBodyAfterFiveRealSeconds) {
    auto* coin = pool->smallCoinPrefab.Get();
    coin->AddComponent<engine::BoxCollider>(engine::Vector3(0.1f, 0.02f, 0.1f));
    auto* templateBody = coin->AddComponent<engine::Rigidbody>();
    templateBody->SetUseGravity(false);
    templateBody->SetMass(1);
    StartPaying(1000000, 0, 2);
    Touch();
    FramesToNextBurst();
    ASSERT_GE(HandedOut(), 1);
    engine::Object* piece = &pool->transform().GetChild(1)->gameObject();
    auto* body = piece->GetComponent<engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    engine.StepFrames(3, Frame);
    // up × −30 for one 0.02 s step on 1 kg: Δv = −0.6 along the spawner's up.
    EXPECT_NEAR(body->Velocity().y, -0.6f, 1e-3f);
    Release();
    engine.Clock().timeScale = 0;
    engine.StepSeconds(5.1, Frame);
    EXPECT_EQ(piece->GetComponent<engine::Rigidbody>(), nullptr);
    EXPECT_NE(piece->GetComponent<engine::BoxCollider>(), nullptr);
}
