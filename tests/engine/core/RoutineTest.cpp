#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

class Ticker : public Component {
public:
    std::vector<double> ticks;
    // Waits before it records, so the first tick comes a full interval after the start.
    Routine Every(float seconds, bool real) {
        for (;;) {
            if (real)
                co_await WaitForRealSeconds{seconds};
            else
                co_await WaitForSeconds{seconds};
            ticks.push_back(real ? Time::RealTime() : Time::GameTime());
        }
    }
    // Writes through the pointer on each frame, so the counter must outlive the stepping.
    Routine Frames(int* count) {
        for (;;) {
            ++*count;
            co_await NextFrame{};
        }
    }
};

} // namespace

TEST(Routines, GameSecondsWaitFollowsTimeScaleAndRealSecondsIgnoreIt) {
    Engine e;
    auto* t = CreateObject("t")->AddComponent<Ticker>();
    auto* r = CreateObject("r")->AddComponent<Ticker>();
    t->StartRoutine(t->Every(0.5f, false));
    r->StartRoutine(r->Every(0.5f, true));
    Time::SetTimeScale(0);
    e.StepSeconds(1.0, 0.1f);
    EXPECT_TRUE(t->ticks.empty());
    EXPECT_EQ(r->ticks.size(), 2u);
    Time::SetTimeScale(1);
    e.StepSeconds(1.0, 0.1f);
    EXPECT_EQ(t->ticks.size(), 2u);
}

TEST(Routines, DeactivationStopsRoutinesForGoodAndDelayedCallsEndWithComponent) {
    Engine e;
    auto* o = CreateObject("o");
    auto* t = o->AddComponent<Ticker>();
    int frames = 0;
    t->StartRoutine(t->Frames(&frames));
    EXPECT_EQ(frames, 1); // runs at once up to its first wait
    e.StepFrames(3, kFrame);
    EXPECT_EQ(frames, 4);
    o->SetActive(false);
    o->SetActive(true);
    e.StepFrames(3, kFrame);
    EXPECT_EQ(frames, 4);

    bool called = false;
    t->Invoke(0.1f, [&] { called = true; });
    // Removes the component alone, not its object. The call was due after 0.1 s, well within the
    // 0.5 s stepped next.
    Destroy(t);
    e.StepSeconds(0.5, kFrame);
    EXPECT_FALSE(called);
}

TEST(Routines, StopOneOrAllAndDelayedCallTiming) {
    Engine e;
    auto* t = CreateObject("o")->AddComponent<Ticker>();
    int a = 0, b = 0;
    RoutineId ra = t->StartRoutine(t->Frames(&a));
    t->StartRoutine(t->Frames(&b));
    e.Step(kFrame);
    t->StopRoutine(ra);
    e.Step(kFrame);
    // Both counted 1 on starting; a then got one frame before its stop, b got two.
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 3);
    t->StopAllRoutines();
    e.Step(kFrame);
    EXPECT_EQ(b, 3);

    double firedAt = -1;
    t->Invoke(0.5f, [&] { firedAt = Time::GameTime(); });
    e.StepSeconds(1.0, 0.1f);
    EXPECT_NEAR(firedAt, 0.55, 1e-6); // three frames (0.05 s) had passed: due at 0.55
}

TEST(Time, DeltaIsCappedScaledAndFixedStepIsTwoHundredths) {
    struct Fixed : Component {
        int steps = 0;
        float seen = 0;
        void FixedUpdate() override {
            ++steps;
            // Read inside the fixed hook, DeltaTime gives the fixed step of 0.02, even in a frame
            // whose own delta is 1/3.
            seen = Time::DeltaTime();
        }
    };
    Engine e;
    auto* f = CreateObject("f")->AddComponent<Fixed>();
    e.Step(kFrame); // start
    e.Step(1.0f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(f->seen, 0.02f);
    Time::SetTimeScale(0.5f);
    e.Step(0.2f);
    EXPECT_FLOAT_EQ(Time::DeltaTime(), 0.1f);
    EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.2f);
    // Only the difference counts, as earlier frames have already run steps. 10 frames of 0.2 s at
    // scale 0.5 make 1 s, and 1 / 0.02 = 50.
    int before = f->steps;
    e.StepFrames(10, 0.2f); // 1 s of game time
    EXPECT_EQ(f->steps - before, 50);
    Time::SetTimeScale(-1); // time never runs backwards: a negative scale stops it
    EXPECT_EQ(Time::TimeScale(), 0.0f);
    e.Step(0.2f);
    EXPECT_EQ(Time::DeltaTime(), 0.0f);
    Time::SetTimeScale(1);
}

// A frame of 300 ms, as after a hitch: 15 fixed steps by the game time it
// brings; held to four, the game time slows to what they cover and the real
// time stays whole. Scaled game time counts its steps after the scale.
TEST(Time, AHitchRunsAtMostTheFixedStepsAFrameIsAllowed) {
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    const struct {
        int maxSteps;
        float scale;
        int steps;
        float gameDelta;
    } cases[] = {
        {0, 1, 15, 0.3f},    // no cap: the game catches up with 15 steps
        {4, 1, 4, 0.08f},    // the real clock's cap
        {4, 0.1f, 1, 0.03f}, // slowed time needs fewer steps than the cap
        {1, 1, 1, 0.02f},
    };
    for (const auto& c : cases) {
        Engine e;
        auto* f = CreateObject("f")->AddComponent<Fixed>();
        e.Step(0); // start
        e.Clock().maxFixedSteps = c.maxSteps;
        e.Clock().timeScale = c.scale;
        e.Step(0.3f);
        EXPECT_EQ(f->steps, c.steps) << "cap " << c.maxSteps << ", scale " << c.scale;
        EXPECT_FLOAT_EQ(Time::DeltaTime(), c.gameDelta) << "cap " << c.maxSteps;
        EXPECT_FLOAT_EQ(Time::UnscaledDeltaTime(), 0.3f);
        EXPECT_NEAR(e.Clock().time, e.Clock().fixedTime, 0.02) << "the fixed steps keep up";
    }
}
