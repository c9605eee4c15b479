/*
 * Checks the order of component hooks: recorders append lines such as "S.a1.create" to a journal,
 * which is then compared with the expected sequence. Scenes are registered with a builder
 * function, loaded by index or name, and advanced one frame per Step. Some hooks run inside the
 * call that causes them and others wait for a Step, so the journal is often cleared in between to
 * tell the two apart. CreateObject, Destroy and Instantiate take no engine argument, so each test
 * makes its Engine before calling them.
 */
#include "support/EngineTestSupport.h"

#include <gtest/gtest.h>

using namespace engine;
using namespace enginetest;

namespace {

// The builder holds the journal by reference but its own copy of the name, because it runs at
// scene load, after this function has returned. The name prefixes each line, so two scenes can
// share one journal.
void RegisterTwoObjectScene(Engine& e, Journal& j, const std::string& name, int index) {
    e.RegisterScene({name, index, [&j, name](Scene& s) {
                         auto* a = s.CreateObject("a");
                         a->AddComponent<Recorder>(j, name + ".a1");
                         a->AddComponent<Recorder>(j, name + ".a2");
                         auto* b = s.CreateObject("b", &a->transform());
                         b->AddComponent<Recorder>(j, name + ".b");
                         auto* off = s.CreateObject("off");
                         // Switched off before the component is added, so the load writes no line
                         // for it; its create hook waits for the first activation.
                         off->SetActive(false);
                         off->AddComponent<Recorder>(j, name + ".off");
                     }});
}

} // namespace

TEST(Lifecycle, SceneLoadCreatesAndEnablesInSceneOrderThenStartsBeforeFirstUpdate) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    RegisterTwoObjectScene(e, j, "S", 0);
    e.LoadSceneNow(0);
    // Create and enable come in pairs, so a1 is already enabled when a2 is created. No start line
    // is here yet.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"S.a1.create", "S.a1.enable", "S.a2.create",
                                                 "S.a2.enable", "S.b.create", "S.b.enable"}));
    j.lines.clear();
    e.Step(kFrame);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"S.a1.start", "S.a2.start", "S.b.start",
                                                 "S.a1.update", "S.a2.update", "S.b.update"}));
}

TEST(Lifecycle, InactiveObjectIsCreatedAtFirstActivationAndStartsNextFrame) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    RegisterTwoObjectScene(e, j, "S", 0);
    e.LoadSceneNow(0);
    e.Step(kFrame);
    j.lines.clear();
    Object* off = e.ActiveScene().Find("off");
    off->SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"S.off.create", "S.off.enable"}));
    e.Step(kFrame);
    // Entries 0 and 1 are the create and enable checked above, so start is the first line this
    // frame adds.
    EXPECT_EQ(j.lines.at(2), "S.off.start");
    off->SetActive(false);
    off->SetActive(true);
    EXPECT_EQ(j.lines.back(), "S.off.enable"); // no second create
}

TEST(Lifecycle, SceneLoadAtEndOfFrameDestroysOldSceneButKeepsSurvivors) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    RegisterTwoObjectScene(e, j, "S", 0);
    RegisterTwoObjectScene(e, j, "T", 1);
    e.LoadSceneNow(0);
    auto* keeper = e.ActiveScene().CreateObject("keeper");
    auto* kept = keeper->AddComponent<Recorder>(j, "K");
    e.DontDestroyOnLoad(*keeper);
    e.Step(kFrame);
    // A handle turns false when its object is destroyed, where a plain pointer would dangle.
    Handle<Object> oldA = e.ActiveScene().Find("a");
    j.lines.clear();
    e.LoadScene("T");
    EXPECT_TRUE(oldA); // nothing happens before the end of the frame
    e.Step(kFrame);
    EXPECT_FALSE(oldA);
    // Every disable comes before the first destroy, and the old scene is finished before the new
    // one creates anything. No line of "K" may appear among these eight; what follows them is not
    // compared.
    std::vector<std::string> expected{"S.a1.disable", "S.a2.disable", "S.b.disable", "S.a1.destroy",
                                      "S.a2.destroy", "S.b.destroy",  "T.a1.create", "T.a1.enable"};
    ASSERT_GE(j.lines.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(j.lines.begin(), j.lines.begin() + expected.size()),
              expected);
    EXPECT_EQ(e.ActiveScene().Name(), "T");
    // One update in each of the two Steps, so the survivor misses no frame during the switch.
    EXPECT_EQ(kept->updates, 2);
}

TEST(Lifecycle, DeferredAndImmediateDestroyAndHandles) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    auto* o = CreateObject("o");
    Handle<Recorder> r = o->AddComponent<Recorder>(j, "r");
    Handle<Object> ho = o;
    e.Step(kFrame);
    // The object lives on until the next Step, which disables and then destroys it; the handle to
    // its component fails along with it.
    Destroy(o);
    EXPECT_TRUE(ho);
    e.Step(kFrame);
    EXPECT_FALSE(ho);
    EXPECT_FALSE(r);
    EXPECT_EQ(j.lines.back(), "r.destroy");
    EXPECT_EQ(j.lines[j.lines.size() - 2], "r.disable");

    auto* p = CreateObject("p");
    Handle<Object> hp = p;
    DestroyImmediate(p);
    EXPECT_FALSE(hp);
}

TEST(Lifecycle, PauseAndQuitReachEveryComponent) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    CreateObject("a")->AddComponent<Recorder>(j, "a");
    auto* b = CreateObject("b");
    b->AddComponent<Recorder>(j, "b");
    j.lines.clear();
    e.SetApplicationPaused(true);
    e.SetApplicationPaused(false);
    e.Quit();
    // Lines are grouped by event, not by object: both pause before either resumes. No Step has
    // run, so the hooks also reach components that have not started.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.pause", "b.pause", "a.resume", "b.resume",
                                                 "a.quit", "b.quit"}));
}

TEST(Lifecycle, InstantiateCopiesChildrenComponentsAndRemapsReferences) {
    // Its handle points inside the template. Copied as it is, it would still name the original
    // child, so OnCloned looks up the matching copy in the map.
    struct Holder : Component {
        Handle<Object> child;
        ENGINE_CLONEABLE(Holder)
        void OnCloned(const CloneMap& m) override { child = m.Remap(child); }
    };
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    auto* tmpl = CreateObject("tmpl");
    tmpl->transform().SetLocalPosition({1, 2, 3});
    auto* kid = CreateObject("kid", &tmpl->transform());
    kid->AddComponent<Recorder>(j, "kid");
    tmpl->AddComponent<Holder>()->child = kid;
    auto* parent = CreateObject("parent");
    parent->transform().SetPosition({10, 0, 0});

    Object* copy = Instantiate(*tmpl, &parent->transform());
    // The template's local position is kept under the new parent: 10 + 1 = 11 on x. Keeping its
    // world position would give (1, 2, 3).
    EXPECT_EQ(copy->transform().Position(), Vector3(11, 2, 3));
    ASSERT_EQ(copy->transform().ChildCount(), 1);
    Object* copiedKid = &copy->transform().GetChild(0)->gameObject();
    EXPECT_EQ(copy->GetComponent<Holder>()->child.Get(), copiedKid);
    EXPECT_NE(copiedKid->GetComponent<Recorder>(), kid->GetComponent<Recorder>());
}

TEST(Lifecycle, InstantiateWithoutParentRunsTheCopysHooks) {
    Journal j;
    Engine e;
    auto* tmpl = CreateObject("tmpl");
    tmpl->AddComponent<Recorder>(j, "t");
    Instantiate(*tmpl);
    tmpl->SetActive(false);
    Object* inactiveCopy = Instantiate(*tmpl);
    // Template and copy share the label "t": the first pair is the template's, the second the
    // copy's. The copy of the inactive template adds nothing.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"t.create", "t.enable", "t.create", "t.enable",
                                                 "t.disable"}));
    inactiveCopy->SetActive(true);
    EXPECT_EQ(j.lines.back(), "t.enable");
    EXPECT_EQ(j.lines.size(), 7u);
}

TEST(Lifecycle, ComponentLookupInChildrenAndByTag) {
    Journal j; // outlives the engine, whose shutdown still writes to it
    Engine e;
    auto* root = CreateObject("root");
    auto* hidden = CreateObject("hidden", &root->transform());
    hidden->SetActive(false);
    hidden->AddComponent<Recorder>(j, "h");
    hidden->tag = "Player";
    // Inactive objects are passed over unless true is given; the tag search below skips them as
    // well.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(e.FindWithTag("Player"), nullptr);
    hidden->SetActive(true);
    EXPECT_EQ(e.FindWithTag("Player"), hidden);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
}
