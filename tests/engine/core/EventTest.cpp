#include "engine/core/Event.h"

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
