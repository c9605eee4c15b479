/*
 * Plays animation clips on small object trees in 0.02 s frames and checks that they move their
 * targets and then leave them where they stood. Poses are recorded at rest, triggers start, queue
 * or cut clips, the engine is stepped, and the poses are compared again. The trigger log, the
 * queue and the current clip show which clip ran and in what order. One rig has a root and a
 * single child for clips that cut each other; the other is a jointed figure for layers and loops.
 */
#include "engine/animation/Animator.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Log.h"
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using namespace engine;
using namespace enginetest;

namespace {

// Local values only, so a joint can be compared with its rest while a clip on another layer is
// still moving its parent.
struct Pose {
    Vector3 p;
    Quaternion q;
    Vector3 s;
    static Pose Of(const Transform& t) {
        return {t.LocalPosition(), t.LocalRotation(), t.LocalScale()};
    }
};

// The rotation is compared by angle in degrees and the rest by distance, with small tolerances
// because poses come out of float blending.
void ExpectAt(const Transform& t, const Pose& rest) {
    EXPECT_NEAR(glm::length(t.LocalPosition() - rest.p), 0.0f, 1e-5f);
    EXPECT_NEAR(math::Angle(t.LocalRotation(), rest.q), 0.0f, 0.01f);
    EXPECT_NEAR(glm::length(t.LocalScale() - rest.s), 0.0f, 1e-5f);
}

// Members initialise in the order declared: the engine must exist before the objects it steps, and
// the root before the child that hangs from it.
struct Cashier {
    Engine e;
    Object* o = CreateObject("cashier");
    Object* head = CreateObject("Head", &o->transform());
    Animator* anim = o->AddComponent<Animator>();
    Pose rest, headRest;

    Cashier() {
        // A rest pose away from the origin and turned, so a clip that returned its target to zero
        // instead of to its own rest would fail.
        o->transform().SetLocalPosition({1, 0, 2});
        o->transform().SetLocalEulerAngles({0, 90, 0});
        head->transform().SetLocalPosition({0, 1.6f, 0});
        anim->clips["happy"] = AnimationClip::Bounce(0.3f, 0.4f);
        anim->clips["sad"] = AnimationClip::Shake(12, 3, 0.6f);
        anim->clips["give"] = AnimationClip::Lean({20, 0, 0}, 0.2f, 0.4f);
        // Aims at the child by name, so one of the four clips moves something other than the
        // animator's own object.
        AnimationClip nod;
        nod.steps.push_back(
            {ClipStep::Kind::Rotate, "Head", {25, 0, 0}, 0.2f, Ease::OutQuad, false});
        anim->clips["nod"] = nod;
        // Taken after the placing above and before any trigger; recorded mid-clip, these would be
        // no measure of rest.
        rest = Pose::Of(o->transform());
        headRest = Pose::Of(head->transform());
    }
};

} // namespace

TEST(Animator, EachClipMovesItsTargetAndReturnsItToRest) {
    for (std::string trigger : {"happy", "sad", "give", "nod"}) {
        Cashier c;
        c.anim->SetTrigger(trigger);
        EXPECT_EQ(c.anim->CurrentClip(), trigger);
        float moved = 0;
        // At most 100 frames, or 2 s, which is far longer than these clips: one that never ends
        // fails the check below instead of hanging the run.
        for (int i = 0; i < 100 && c.anim->IsPlaying(); ++i) {
            c.e.Step(0.02f);
            const Transform& t = trigger == "nod" ? c.head->transform() : c.o->transform();
            const Pose& r = trigger == "nod" ? c.headRest : c.rest;
            // Takes the larger of units moved and degrees turned, so the same 0.1 threshold serves
            // clips that shift and clips that only rotate.
            moved = std::max(
                {moved, glm::length(t.LocalPosition() - r.p), math::Angle(t.LocalRotation(), r.q)});
        }
        EXPECT_FALSE(c.anim->IsPlaying()) << trigger;
        EXPECT_GT(moved, 0.1f) << trigger;
        ExpectAt(c.o->transform(), c.rest);
        ExpectAt(c.head->transform(), c.headRest);
    }
}

// Each clip gets 7 frames, 0.14 s, before the next cuts it, less than the 0.4 s and 0.6 s they
// need. If a new clip took the half-moved pose as its rest, the error would build up over the
// twelve cuts.
TEST(Animator, InterruptedClipsNeverDriftFromRest) {
    Cashier c;
    for (int i = 0; i < 12; ++i) {
        c.anim->SetTrigger(i % 2 ? "happy" : "sad");
        c.e.StepFrames(7, 0.02f);
    }
    c.e.StepFrames(100, 0.02f);
    ExpectAt(c.o->transform(), c.rest);
}

TEST(Animator, UnknownTriggersAreRecordedAndIgnored) {
    Cashier c;
    c.anim->SetTrigger("drag"); // no clip for it
    c.anim->SetTrigger("happy");
    c.anim->SetTrigger("");
    EXPECT_EQ(c.anim->TriggerLog(), (std::vector<std::string>{"drag", "happy", ""}));
    EXPECT_EQ(c.anim->CurrentClip(), "happy"); // still playing
    c.e.StepFrames(60, 0.02f);
    ExpectAt(c.o->transform(), c.rest);
}

TEST(Animator, QueuedTriggersWaitForTheClipPlayingAndThenFollowInTurn) {
    Cashier c;
    // With nothing playing, a queued trigger starts within the call, before any frame is stepped.
    c.anim->QueueTrigger("nod"); // nothing plays: at once
    EXPECT_EQ(c.anim->CurrentClip(), "nod");
    c.e.StepFrames(60, 0.02f);
    c.anim->ClearTriggerLog();

    c.anim->SetTrigger("happy");  // 0.4 s and 0.05 s back to rest
    c.anim->QueueTrigger("drag"); // no clip: recorded in its turn and skipped
    c.anim->QueueTrigger("give");
    // A queued trigger enters the log when its turn comes, not when it is queued, so only "happy"
    // is there yet.
    EXPECT_EQ(c.anim->TriggerLog(), (std::vector<std::string>{"happy"}));
    int happyFrames = 0;
    while (c.anim->CurrentClip() == "happy" && happyFrames < 100) {
        c.e.Step(0.02f);
        ++happyFrames;
    }
    // One frame of slack and a little for rounding: 0.45 - 0.021 = 0.429 s, so 22 frames (0.44 s)
    // pass and 21 (0.42 s) do not.
    EXPECT_GE(happyFrames * 0.02f, 0.45f - 0.021f) << "the happy clip is seen whole";
    // "drag" has no clip and takes up no frame: "give" is already current in the step that ended
    // "happy".
    EXPECT_EQ(c.anim->CurrentClip(), "give");
    EXPECT_EQ(c.anim->TriggerLog(), (std::vector<std::string>{"happy", "drag", "give"}));
    EXPECT_TRUE(c.anim->Queued().empty());

    // A trigger set while others wait cuts only the clip playing.
    c.anim->QueueTrigger("nod");
    // Cuts "give", while "nod" keeps its place in the queue and plays after "sad".
    c.anim->SetTrigger("sad");
    EXPECT_EQ(c.anim->CurrentClip(), "sad");
    EXPECT_EQ(c.anim->Queued().size(), 1u);
    c.e.StepFrames(100, 0.02f);
    EXPECT_EQ(c.anim->TriggerLog().back(), "nod");
    ExpectAt(c.o->transform(), c.rest);
    ExpectAt(c.head->transform(), c.headRest);

    // Switched off, nothing is left waiting.
    c.anim->SetTrigger("happy");
    // Must still be waiting when the object goes off. The last log entry staying "happy" shows
    // that it was dropped and not merely delayed.
    c.anim->QueueTrigger("sad");
    c.o->SetActive(false);
    c.o->SetActive(true);
    EXPECT_TRUE(c.anim->Queued().empty());
    c.e.StepFrames(60, 0.02f);
    EXPECT_EQ(c.anim->TriggerLog().back(), "happy");
}

TEST(Animator, SwitchedOffMidClipComesBackAtRestAndDestroyedEndsQuietly) {
    Cashier c;
    c.anim->SetTrigger("happy");
    c.e.StepFrames(5, 0.02f);
    c.o->SetActive(false);
    // No frame is stepped in between: switching off puts the pose back within the call itself.
    ExpectAt(c.o->transform(), c.rest);
    c.o->SetActive(true);
    c.anim->SetTrigger("sad");
    c.e.StepFrames(3, 0.02f);
    Destroy(c.o);
    c.e.StepFrames(60, 0.02f); // no crash, nothing left playing
}

TEST(Animator, ClipsFromData) {
    std::string error;
    auto clip = AnimationClip::FromJson(nlohmann::json::parse(R"({
        "return": 0.1,
        "steps": [
            {"kind": "move", "value": [0, 0.2, 0], "duration": 0.2, "ease": "OutBack"},
            {"kind": "scale", "value": [1.1, 0.9, 1.1], "duration": 0.2, "with": true},
            {"kind": "wait", "duration": 0.1}
        ]})"),
                                        error);
    ASSERT_TRUE(clip) << error;
    ASSERT_EQ(clip->steps.size(), 3u);
    EXPECT_EQ(clip->steps[0].ease, Ease::OutBack);
    EXPECT_TRUE(clip->steps[1].withPrevious);
    EXPECT_FLOAT_EQ(clip->returnDuration, 0.1f);

    struct Bad {
        const char* json;
        const char* error;
    };
    // Each message is matched by a fragment, so the wording around it may change but the offending
    // name must stay in it.
    for (Bad bad :
         {Bad{R"({"steps": [{"kind": "spin"}]})", "unknown step kind 'spin'"},
          Bad{R"({"steps": [{"kind": "move", "ease": "Wobbly"}]})", "unknown ease 'Wobbly'"},
          Bad{R"({"steps": [{"kind": "move", "value": [1, 2]}]})", "three numbers"},
          Bad{R"({"no steps": []})", "steps"}}) {
        // The string is shared by all the cases; a message left from the one before must not count
        // for this one.
        error.clear();
        EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(bad.json), error));
        EXPECT_NE(error.find(bad.error), std::string::npos) << error;
    }
}

TEST(Animator, MissingChildIsReportedAndTheRestStillPlays) {
    Cashier c;
    AnimationClip clip = AnimationClip::Bounce();
    clip.steps.insert(clip.steps.begin(), {ClipStep::Kind::Move, "Hat", {0, 1, 0}, 0.1f});
    c.anim->clips["hat"] = clip;
    // Has to be in place before the trigger, since the missing child is reported as the clip
    // starts, before any frame.
    LogCapture log;
    c.anim->SetTrigger("hat");
    EXPECT_TRUE(log.Contains("names no child 'Hat'"));
    c.e.StepFrames(5, 0.02f);
    // The object rests at y = 0, so any height comes from the bounce: the step without a target
    // does not stop the steps after it.
    EXPECT_GT(c.o->transform().LocalPosition().y, 0.0f);
}

TEST(Animator, CopiedWithItsClips) {
    Cashier c;
    Object* copy = Instantiate(*c.o);
    auto* a = copy->GetComponent<Animator>();
    ASSERT_NE(a, nullptr);
    // The four clips the constructor put in. The copy also keeps its own log, as triggering it
    // leaves the first one's empty.
    EXPECT_EQ(a->clips.size(), 4u);
    a->SetTrigger("happy");
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(c.anim->TriggerLog().empty());
}

namespace {

// A figure with a rig: a body that nods its head, a face that blinks, and a
// breath that loops.
struct Figure {
    Engine e;
    Object* root = CreateObject("figure");
    Animator* anim = nullptr;
    Transform *spine = nullptr, *head = nullptr, *eye = nullptr;

    Figure() {
        // The joints come back in the order they are listed, which the three indices below rely
        // on.
        auto joints = BuildSkeleton(e.ActiveScene(), root->transform(),
                                    {{"Spine", "", {0, 1, 0}},
                                     {"Head", "Spine", {0, 0.6f, 0}},
                                     {"Eye", "Head", {0.1f, 0.05f, -0.2f}}});
        spine = joints[0];
        head = joints[1];
        eye = joints[2];
        anim = root->AddComponent<Animator>();
        AnimationClip nod;
        nod.steps.push_back({ClipStep::Kind::Rotate, "Head", {30, 0, 0}, 0.4f});
        anim->clips["nod"] = nod;
        AnimationClip blink;
        blink.layer = "face";
        blink.steps.push_back({ClipStep::Kind::Scale, "Eye", {1, 0.1f, 1}, 0.1f});
        blink.returnDuration = 0.1f;
        anim->clips["blink"] = blink;
        // Half a second out and half a second back make a breath of 1 s. The head's rise has its
        // last field set to start with the spine's widening, not after it.
        AnimationClip breath;
        breath.layer = "breath";
        breath.loop = true;
        breath.steps.push_back({ClipStep::Kind::Scale, "Spine", {1.05f, 1, 1.05f}, 0.5f});
        breath.steps.push_back({ClipStep::Kind::Move, "Head", {0, 0.01f, 0}, 0.5f, {}, true});
        breath.returnDuration = 0.5f;
        anim->clips["breath"] = breath;
    }
};

} // namespace

TEST(Animator, JointsAreFoundByNameAndABadParentIsReported) {
    Figure f;
    EXPECT_EQ(f.head->Parent(), f.spine);
    EXPECT_EQ(FindJoint(f.root->transform(), "Eye"), f.eye);
    EXPECT_EQ(FindJoint(f.root->transform(), "Tail"), nullptr);
    LogCapture log;
    // The parent's name is misspelt on purpose: the joint is still made, and hangs from the root.
    auto extra = BuildSkeleton(f.e.ActiveScene(), f.root->transform(), {{"Hat", "Haed"}});
    EXPECT_TRUE(log.Contains("joint 'Hat' names a parent 'Haed'"));
    EXPECT_EQ(extra[0]->Parent(), &f.root->transform());
}

TEST(Animator, LayersPlayTogetherAndATriggerCutsOnlyItsOwnLayer) {
    Figure f;
    const Pose eyeRest = Pose::Of(*f.eye), headRest = Pose::Of(*f.head);
    f.anim->SetTrigger("nod"); // "Head" is three levels down: found by name
    f.e.StepFrames(5, 0.02f);
    f.anim->SetTrigger("blink");
    EXPECT_EQ(f.anim->CurrentClip(), "nod") << "the face's clip does not cut the body's";
    EXPECT_EQ(f.anim->CurrentClip("face"), "blink");
    f.e.StepFrames(5, 0.02f);
    // After 0.1 s the blink is at its full 0.1 scale, while the nod is 0.2 s into its 0.4 s turn.
    EXPECT_LT(f.eye->LocalScale().y, 0.6f);
    EXPECT_GT(math::Angle(f.head->LocalRotation(), headRest.q), 10.0f);
    f.e.StepFrames(60, 0.02f);
    ExpectAt(*f.eye, eyeRest);
    // Only the rotation is compared, because the looping breath may still be lifting the head by
    // up to 0.01.
    EXPECT_NEAR(math::Angle(f.head->LocalRotation(), headRest.q), 0.0f, 0.01f);

    // A clip names others to start with it, each on its own layer.
    f.anim->clips["nod"].alongside = {"blink", "no such clip"};
    // The unknown name in the list stops neither this clip nor "blink".
    f.anim->SetTrigger("nod");
    EXPECT_EQ(f.anim->CurrentClip("face"), "blink");
    EXPECT_EQ(f.anim->TriggerLog().back(), "nod") << "only the trigger is logged";
}

TEST(Animator, LoopsPlayByThemselvesGiveWayAndComeBack) {
    Figure f;
    // Taken before the first frame, since from then on the breath moves the spine without any
    // trigger.
    const Pose spineRest = Pose::Of(*f.spine);
    f.e.Step(0.02f);
    EXPECT_EQ(f.anim->CurrentClip("breath"), "breath");
    float widest = 0;
    for (int i = 0; i < 150; ++i) { // three breaths of a second
        f.e.Step(0.02f);
        widest = std::max(widest, f.spine->LocalScale().x);
        EXPECT_EQ(f.anim->CurrentClip("breath"), "breath") << "no pause between breaths";
    }
    // If a breath started from the widened spine instead of from rest, the second would already
    // reach about 1.05 * 1.05 = 1.10.
    EXPECT_NEAR(widest, 1.05f, 0.01f) << "breaths never add up";

    // Another clip of its layer cuts the loop, which comes back after it.
    AnimationClip gasp;
    gasp.layer = "breath";
    gasp.steps.push_back({ClipStep::Kind::Scale, "Spine", {1.2f, 1, 1.2f}, 0.2f});
    f.anim->clips["gasp"] = gasp;
    f.anim->SetTrigger("gasp");
    EXPECT_EQ(f.anim->CurrentClip("breath"), "gasp");
    // 0.5 s covers the gasp's 0.2 s and its return, after which the loop starts again unasked.
    f.e.StepFrames(25, 0.02f);
    EXPECT_EQ(f.anim->CurrentClip("breath"), "breath");

    // The body turns the head while the breath raises it: each layer puts back
    // only what it moved.
    const Pose headRest = Pose::Of(*f.head);
    f.anim->SetTrigger("nod");
    f.e.StepFrames(10, 0.02f);
    EXPECT_GT(math::Angle(f.head->LocalRotation(), headRest.q), 10.0f);
    f.e.StepFrames(40, 0.02f);
    // The breath is still looping here, so the call without a layer does not count it.
    EXPECT_FALSE(f.anim->IsPlaying());
    EXPECT_NEAR(math::Angle(f.head->LocalRotation(), headRest.q), 0.0f, 0.01f);
    // The breath may have raised the head by 0 to 0.01 both when the rest was taken and now, so
    // the two can differ by 0.01; the extra 0.0001 is for rounding.
    EXPECT_NEAR(f.head->LocalPosition().y, headRest.p.y, 0.0101f);
    // Switching off also ends a loop and puts its joints back at once, wherever in the breath it
    // was.
    f.root->SetActive(false);
    ExpectAt(*f.spine, spineRest);
}
