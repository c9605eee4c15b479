#include "engine/core/Event.h"

#include "engine/core/Engine.h"

#include <gtest/gtest.h>

using engine::Event;

namespace {
struct Base {
    std::vector<std::string>* log;
    virtual ~Base() = default;
    virtual void OnValue(int v) { log->push_back("base" + std::to_string(v)); }
    void Other(int v) { log->push_back("other" + std::to_string(v)); }
};
struct Derived : Base {
    void OnValue(int v) override { log->push_back("derived" + std::to_string(v)); }
};
} // namespace

TEST(Event, UnsubscribeRemovesTheEqualCallbackOnly) {
    std::vector<std::string> log;
    Derived a, b;
    a.log = b.log = &log;
    Event<int> e;
    e.Subscribe<Base>(&a, &Base::OnValue); // binds the most derived override
    e.Subscribe<Base>(&a, &Base::Other);
    e.Subscribe<Base>(&b, &Base::OnValue);
    e.Invoke(1);
    EXPECT_EQ(log, (std::vector<std::string>{"derived1", "other1", "derived1"}));
    e.Unsubscribe<Base>(&a, &Base::OnValue);
    log.clear();
    e.Invoke(2);
    EXPECT_EQ(log, (std::vector<std::string>{"other2", "derived2"}));
}

TEST(Event, CallbacksMayChangeTheEventWhileItRuns) {
    Event<> e;
    int calls = 0;
    int id = 0;
    id = e.Subscribe([&] {
        ++calls;
        e.Unsubscribe(id);
        e.Subscribe([&] { ++calls; });
    });
    e.Invoke();
    EXPECT_EQ(calls, 1);
    e.Invoke();
    EXPECT_EQ(calls, 2);
}

namespace {
// A component listening to an event that outlives it. With `shout` it also
// invokes the event from its own destroy hook, as a component telling others
// that it leaves does.
struct Listener : engine::Component {
    Listener(Event<int>& e, std::vector<std::string>& log, std::string name, bool shout = false)
        : event(&e), log(&log), name(std::move(name)), shout(shout) {}
    void Hear(int v) { log->push_back(name + std::to_string(v)); }
    void OnCreate() override { event->Subscribe(this, &Listener::Hear); }
    void OnDestroy() override {
        if (shout) event->Invoke(0);
    }
    Event<int>* event;
    std::vector<std::string>* log;
    std::string name;
    bool shout;
};
// Destroys its victim when it hears the event, before the victim's turn.
struct Killer : engine::Component {
    Killer(Event<int>& e, engine::Object& victim) : event(&e), victim(&victim) {}
    void Hear(int) { engine::Engine::Current().DestroyNow(victim.Get()); }
    void OnCreate() override { event->Subscribe(this, &Killer::Hear); }
    Event<int>* event;
    engine::Handle<engine::Object> victim;
};
} // namespace

// Whichever way a listener goes, no later invocation reaches it, even when it
// never unsubscribes. Under ASan a call into the freed listener is an error.
TEST(Event, DestroyedListenerIsNeverCalled) {
    const std::vector<std::string> ways = {"deferred object", "deferred component",
                                           "immediate object", "immediate component", "scene load"};
    for (const std::string& way : ways) {
        SCOPED_TRACE(way);
        Event<int> e;
        std::vector<std::string> log;
        engine::Engine engine;
        engine.RegisterScene({"A", 0, [&](engine::Scene& s) {
                                  s.CreateObject("keeps")->AddComponent<Listener>(e, log, "k");
                                  s.CreateObject("goes")->AddComponent<Listener>(e, log, "g");
                              }});
        engine.RegisterScene({"B", 1, [&](engine::Scene& s) { s.CreateObject("empty"); }});
        engine.LoadSceneNow(0);
        engine.Step(1.0f / 60);
        ASSERT_EQ(e.Count(), 2u);
        engine::Object* goes = engine.Find("goes");
        Listener* listener = goes->GetComponent<Listener>();
        if (way == "deferred object") engine.Destroy(goes);
        if (way == "deferred component") engine.Destroy(listener);
        if (way == "immediate object") engine.DestroyNow(goes);
        if (way == "immediate component") engine.DestroyNow(listener);
        if (way == "scene load") engine.LoadScene(1);
        engine.Step(1.0f / 60);
        e.Invoke(1);
        const size_t left = way == "scene load" ? 0 : 1;
        EXPECT_EQ(e.Count(), left);
        EXPECT_EQ(log, left ? std::vector<std::string>{"k1"} : std::vector<std::string>{});
    }
}

// Destroying a whole object or scene runs every destroy hook before freeing
// anything; a hook that invokes the event then must not reach a listener
// already destroyed beside it, nor the shouting listener itself.
TEST(Event, DestroyHookDoesNotReachListenersDestroyedWithIt) {
    Event<int> e;
    std::vector<std::string> log;
    engine::Engine engine;
    engine::Object* o = engine::CreateObject("pair");
    o->AddComponent<Listener>(e, log, "first");
    o->AddComponent<Listener>(e, log, "second", true);
    engine::CreateObject("other")->AddComponent<Listener>(e, log, "other");
    engine.Step(1.0f / 60);
    engine.DestroyNow(o);
    EXPECT_EQ(log, std::vector<std::string>{"other0"});
    EXPECT_EQ(e.Count(), 1u);
}

// A listener destroyed by an earlier callback of the same invocation is not
// called from the snapshot that invocation took.
TEST(Event, ListenerDestroyedDuringAnInvocationIsSkipped) {
    Event<int> e;
    std::vector<std::string> log;
    engine::Engine engine;
    engine::Object* victim = engine::CreateObject("victim");
    engine::CreateObject("killer")->AddComponent<Killer>(e, *victim);
    victim->AddComponent<Listener>(e, log, "victim");
    engine.Step(1.0f / 60);
    e.Invoke(1);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(e.Count(), 1u);
}
