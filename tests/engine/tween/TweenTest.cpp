/*
 * Drives tweens and sequences with fixed frame steps and checks where the target stands at chosen
 * moments. A test starts a tween through Tweens or Sequence, advances the engine with Step or
 * StepFrames, and reads the transform, the callback counter or the runner's active count. Many
 * checks sit one frame before and exactly on an expected end, so frame counts, steps and durations
 * belong together and have to be changed together. End values are mostly compared without
 * tolerance, as a finished tween must land on its target and not merely near it.
 */
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenRunner.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

void ExpectNear(const Vector3& a, const Vector3& b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

} // namespace

TEST(Tweens, MoveLandsExactlyAtItsTargetAtItsDurationAndNotBefore) {
    // The steps divide one second into 60, 50 and 10 frames. None of them is exact in binary, so
    // rounding in the summed time must not make the tween end a frame early or late.
    for (float dt : {1.0f / 60.0f, 0.02f, 0.1f}) {
        Engine e;
        Transform& t = CreateObject("o")->transform();
        Tweens::LocalMove(t, {0, 0, 2.5f}, 1.0f);
        // Rounds instead of truncating, because a quotient just under 60 would otherwise lose a
        // frame.
        int frames = static_cast<int>(std::lround(1.0f / dt));
        e.StepFrames(frames - 1, dt);
        EXPECT_LT(t.LocalPosition().z, 2.5f) << dt;
        // One frame before the end the default ease is already close: with a step of 0.1 it stands
        // at 2.5 * (1 - 0.1^2) = 2.475.
        EXPECT_GT(t.LocalPosition().z, 2.0f) << dt;
        e.Step(dt);
        EXPECT_EQ(t.LocalPosition(), Vector3(0, 0, 2.5f)) << dt;
        EXPECT_EQ(e.GetModule<TweenRunner>().ActiveCount(), 0) << dt;
    }
}

TEST(Tweens, StartDelayHoldsTheTargetThenRunsTheFullDuration) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    int calls = 0;
    // The delay comes on top of the duration, so the end falls at 0.75 + 1.25 = 2.0 s, which is
    // frame 100.
    Tweens::LocalMove(t, {0, 0, 2.5f}, 1.25f).SetDelay(0.75f).OnComplete([&] { ++calls; });
    e.StepFrames(37, 0.02f); // 0.74 s
    EXPECT_EQ(t.LocalPosition(), Vector3(0));
    e.StepFrames(2, 0.02f); // 0.78 s: moving
    EXPECT_GT(t.LocalPosition().z, 0.0f);
    e.StepFrames(60, 0.02f); // 1.98 s
    EXPECT_LT(t.LocalPosition().z, 2.5f);
    EXPECT_EQ(calls, 0);
    e.Step(0.02f); // 2.0 s
    EXPECT_EQ(t.LocalPosition().z, 2.5f);
    // Frames after the end must not call back again.
    e.StepFrames(10, 0.02f);
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, OutQuadIsTheDefaultAndReachesThreeQuartersHalfway) {
    Engine e;
    Transform& a = CreateObject("a")->transform();
    Transform& b = CreateObject("b")->transform();
    Tweens::LocalMove(a, {4, 0, 0}, 1.0f);
    Tweens::LocalMove(b, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
    // 25 frames are half the duration. OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so 3 of 4 units;
    // linear gives 2.
    e.StepFrames(25, 0.02f);
    EXPECT_NEAR(a.LocalPosition().x, 3.0f, 1e-4f);
    EXPECT_NEAR(b.LocalPosition().x, 2.0f, 1e-4f);
}

TEST(Tweens, RotationTurnsTheShortestWayThroughZero) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    // From 350 to 10 the short way is 20 degrees, or 0.4 a frame. Plain interpolation of the
    // numbers would run 340 degrees backwards.
    t.SetLocalEulerAngles({0, 350, 0});
    Tweens::LocalRotate(t, {0, 10, 0}, 1.0f).SetEase(Ease::Linear);
    std::vector<float> seen;
    for (int i = 0; i < 50; ++i) {
        e.Step(0.02f);
        float y = t.LocalEulerAngles().y;
        seen.push_back(y);
        EXPECT_TRUE(y >= 349.9f || y <= 10.1f) << y; // never the long way through 180
    }
    EXPECT_NEAR(seen[24], 0.0f, 0.01f); // halfway: through 0
    ExpectNear(t.LocalEulerAngles(), {0, 10, 0});
}

TEST(Tweens, ScaleTweenAndCompletionCallbackRunOnce) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    int calls = 0;
    Tweens::LocalScale(t, Vector3(2), 0.5f).OnComplete([&] { ++calls; });
    // 100 frames are 2 s, four times the duration, which leaves room for a repeated callback to
    // show.
    e.StepFrames(100, 0.02f);
    EXPECT_EQ(t.LocalScale(), Vector3(2));
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, DestroyedTargetEndsTheTweenWithoutCallingBack) {
    Engine e;
    Object* o = CreateObject("o");
    int calls = 0;
    Tween tw = Tweens::LocalMove(o->transform(), {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    e.StepFrames(10, 0.02f);
    Destroy(o);
    e.StepFrames(100, 0.02f);
    EXPECT_EQ(calls, 0);
    // The handle outlives the tween and can still be asked for its state.
    EXPECT_FALSE(tw.IsActive());
    EXPECT_EQ(e.GetModule<TweenRunner>().ActiveCount(), 0);
}

TEST(Tweens, KilledByHandleOrByTargetStopWhereTheyAre) {
    Engine e;
    Transform& a = CreateObject("a")->transform();
    Transform& b = CreateObject("b")->transform();
    int calls = 0;
    Tween ta = Tweens::LocalMove(a, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tweens::LocalMove(b, {1, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    Tweens::LocalScale(b, Vector3(3), 1.0f).OnComplete([&] { ++calls; });
    e.StepFrames(10, 0.02f);
    ta.Kill();
    // The count covers the move and the scale of b; the tween on a was already killed through its
    // handle.
    EXPECT_EQ(Tweens::KillTweensOf(b), 2);
    Vector3 pa = a.LocalPosition(), pb = b.LocalPosition();
    e.StepFrames(100, 0.02f);
    EXPECT_EQ(a.LocalPosition(), pa);
    EXPECT_EQ(b.LocalPosition(), pb);
    EXPECT_EQ(calls, 0);

    Tween done = Tweens::LocalMove(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    // Completing takes effect within the call: the target jumps to its end value and the callback
    // runs with no frame stepped in between.
    done.Kill(/*complete*/ true);
    EXPECT_EQ(a.LocalPosition(), Vector3(5, 0, 0));
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, TimeScaleZeroHoldsTweens) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    Tweens::LocalMove(t, {1, 0, 0}, 0.5f);
    Time::SetTimeScale(0);
    // 1.2 s of unscaled time, more than twice the duration, so a tween that ignored the time scale
    // would have finished.
    e.StepFrames(60, 0.02f);
    EXPECT_EQ(t.LocalPosition(), Vector3(0));
    Time::SetTimeScale(1);
    // Exactly the full duration, so none of the held time may have been counted.
    e.StepFrames(25, 0.02f);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
}

TEST(Sequences, StepsRunInOrderEachFromWhereThePreviousEnded) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    std::vector<std::string> log;
    // Timeline: move and scale together from 0 to 0.5 s, a pause until 1.0, the callback at 1.0,
    // and the second move until 1.5. Join starts its step along with the one before it, while
    // Append waits for what came earlier.
    Sequence()
        .Append(MoveTo(t, {1, 0, 0}, 0.5f, Ease::Linear))
        .Join(ScaleTo(t, Vector3(2), 0.5f))
        .AppendInterval(0.5f)
        .AppendCallback([&] { log.push_back("call@" + std::to_string(t.LocalPosition().x)); })
        .Append(MoveTo(t, {1, 2, 0}, 0.5f, Ease::Linear))
        .OnComplete([&] { log.push_back("done"); })
        .Play();
    e.StepFrames(25, 0.02f); // 0.5 s
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 0, 0));
    EXPECT_EQ(t.LocalScale(), Vector3(2));
    e.StepFrames(24, 0.02f); // 0.98 s: waiting
    EXPECT_TRUE(log.empty());
    e.Step(0.02f); // 1.0 s
    ASSERT_EQ(log.size(), 1u);
    // std::to_string prints six decimals, and the text records x at the moment of the call, after
    // the first move.
    EXPECT_EQ(log[0], "call@1.000000");
    e.StepFrames(12, 0.02f); // 1.24 s: halfway up, x held
    // 0.24 s into a 0.5 s linear move over 2 units: 0.48 * 2 = 0.96.
    EXPECT_NEAR(t.LocalPosition().y, 0.96f, 1e-4f);
    EXPECT_EQ(t.LocalPosition().x, 1.0f);
    e.StepFrames(20, 0.02f);
    EXPECT_EQ(t.LocalPosition(), Vector3(1, 2, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"call@1.000000", "done"}));
}

TEST(Sequences, LinkedObjectEndsCallOnlySequence) {
    Engine e;
    Object* owner = CreateObject("owner");
    int calls = 0;
    // This sequence moves nothing, so it has no target whose destruction could end it; the link
    // supplies an owner instead.
    Sequence().AppendInterval(0.5f).AppendCallback([&] { ++calls; }).SetLink(*owner).Play();
    Destroy(owner);
    e.StepFrames(50, 0.02f);
    EXPECT_EQ(calls, 0);
}

TEST(Sequences, CompletionMayStartTheNextTween) {
    Engine e;
    Transform& t = CreateObject("o")->transform();
    int legs = 0;
    // Kept in a named std::function so that the lambda can pass itself on as the next callback.
    // Odd legs send the object back to 0, even ones to 1.
    std::function<void()> there = [&] {
        ++legs;
        Tweens::LocalMove(t, {legs % 2 ? 0.0f : 1.0f, 0, 0}, 0.2f).OnComplete(there);
    };
    Tweens::LocalMove(t, {1, 0, 0}, 0.2f).OnComplete(there);
    e.StepFrames(50, 0.02f); // 1 s: five legs of 0.2 s
    // A leg takes 10 frames, so five end within 50. If each handover lost a frame, legs would take
    // 11 and just four would end. The one active tween left is the sixth leg.
    EXPECT_EQ(legs, 5);
    EXPECT_EQ(e.GetModule<TweenRunner>().ActiveCount(), 1);
}
