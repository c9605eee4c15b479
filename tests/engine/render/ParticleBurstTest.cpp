/*
 * Drives one particle burst through activation, direct Play and Simulate calls, and engine frames,
 * then checks its particles and whether it is still playing. The fixture builds a fresh engine and
 * an inactive object for each test, so a burst starts only when a test activates the object or
 * calls Play.
 */
#include "engine/render/ParticleBurst.h"
#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct ParticleBurstTest : ::testing::Test {
    Engine e;
    ParticleBurst* burst = nullptr;
    Object* object = nullptr;
    ParticleBurstTest() {
        e.RegisterScene({"S", 0, [](Scene&) {}});
        e.LoadSceneNow(0);
        object = CreateObject("confetti");
        // Inactive before the component is added, so the settings below are in place when
        // activation starts the burst.
        object->SetActive(false);
        burst = object->AddComponent<ParticleBurst>();
        burst->count = 50;
        burst->colors = {Color(1, 0, 0), Color(0, 1, 0), Color(0, 0, 1)};
        burst->lifetime = 1.0f;
        object->transform().SetPosition({0, 2, 0});
    }
};

} // namespace

TEST_F(ParticleBurstTest, ActivationPlaysAndTheBurstEndsAfterItsLifetime) {
    EXPECT_FALSE(burst->IsPlaying());
    object->SetActive(true);
    ASSERT_TRUE(burst->IsPlaying());
    EXPECT_EQ(burst->Particles().size(), 50u);
    for (const Particle& p : burst->Particles()) {
        EXPECT_EQ(p.position, Vector3(0, 2, 0));
        EXPECT_GT(p.velocity.y, 0.0f); // within the upward cone
        EXPECT_TRUE(p.color == burst->colors[0] || p.color == burst->colors[1] ||
                    p.color == burst->colors[2]);
    }
    // 59 frames are about 0.983 s, just short of the 1 s lifetime; two more make about 1.017 s,
    // clear of rounding at exactly 60.
    e.StepFrames(59, kFrame);
    EXPECT_TRUE(burst->IsPlaying());
    e.StepFrames(2, kFrame);
    EXPECT_FALSE(burst->IsPlaying());
}

TEST_F(ParticleBurstTest, GravityPullsParticlesDown) {
    // With no launch speed, gravity alone gives the velocity: after 0.5 s, minus half of gravity,
    // which is a positive number pulling down.
    burst->minSpeed = burst->maxSpeed = 0.0f;
    burst->Play();
    burst->Simulate(0.5f);
    EXPECT_NEAR(burst->Particles()[0].velocity.y, -0.5f * burst->gravity, 1e-4f);
    EXPECT_LT(burst->Particles()[0].position.y, 2.0f);
}

TEST_F(ParticleBurstTest, EveryPlayRepeatsTheSameBurstAndTheSeedChangesIt) {
    burst->Play();
    // A copy, since the next Play replaces the burst's own particles.
    std::vector<Particle> first(burst->Particles().begin(), burst->Particles().end());
    burst->Simulate(0.3f);
    burst->Play();
    ASSERT_EQ(burst->Particles().size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(burst->Particles()[i].velocity, first[i].velocity);
        EXPECT_EQ(burst->Particles()[i].color, first[i].color);
    }
    burst->seed = 2;
    burst->Play();
    EXPECT_NE(burst->Particles()[0].velocity, first[0].velocity);
}

TEST_F(ParticleBurstTest, ACopyTakesTheSettingsButNotTheParticlesInFlight) {
    // Rules out the copy starting a burst itself, so playing could only mean copied particles.
    burst->playOnEnable = false;
    burst->Play();
    Object* copy = e.Instantiate(*object);
    auto* copied = copy->GetComponent<ParticleBurst>();
    EXPECT_EQ(copied->count, 50);
    EXPECT_EQ(copied->colors.size(), 3u);
    EXPECT_FALSE(copied->IsPlaying());
}
