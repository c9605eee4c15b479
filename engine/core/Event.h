#pragma once
// A multicast event. Subscribing a receiver's operation adds a callback;
// unsubscribing removes the callback equal to the one given (same receiver,
// same operation). Invoking calls each callback once, on a snapshot, so
// callbacks may subscribe, unsubscribe or invoke events while it runs.
//
// A receiver that is an engine object or component leaves every event it
// joined when it is destroyed, whether or not it unsubscribes: its callbacks
// hold its life token and are skipped, then dropped, once it is destroyed, so
// a destroyed receiver is never called, even by an invocation under way.
#include "engine/core/Handle.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    // Binds `method` on `receiver`; a virtual method calls the most derived override.
    template <class R, class M> void Subscribe(R* receiver, M R::*method) {
        DropDestroyed();
        Entry entry{receiver,
                    KeyOf(method),
                    [receiver, method](Args... args) { (receiver->*method)(args...); },
                    {},
                    false};
        if constexpr (std::is_base_of_v<Lifetime, R>) {
            entry.life = receiver->LifeToken();
            entry.watched = true;
        }
        entries_.push_back(std::move(entry));
    }
    template <class R, class M> void Unsubscribe(R* receiver, M R::*method) {
        RemoveLast(receiver, KeyOf(method));
    }

    // Free callbacks are identified by the id returned here.
    int Subscribe(std::function<void(Args...)> callback) {
        DropDestroyed();
        int id = nextId_++;
        entries_.push_back({nullptr, IdKey(id), std::move(callback), {}, false});
        return id;
    }
    void Unsubscribe(int id) { RemoveLast(nullptr, IdKey(id)); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            if (Live(e)) e.call(args...);
    }

    // Callbacks of receivers still alive.
    size_t Count() const { return size_t(std::count_if(entries_.begin(), entries_.end(), Live)); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* receiver;
        std::string key;
        std::function<void(Args...)> call;
        std::weak_ptr<char> life;
        bool watched = false; // the receiver has a life token
    };

    static bool Live(const Entry& e) {
        if (!e.watched) return true;
        const std::shared_ptr<char> token = e.life.lock();
        return token && *token == 0;
    }
    void DropDestroyed() {
        std::erase_if(entries_, [](const Entry& e) { return !Live(e); });
    }

    static std::string IdKey(int id) {
        std::string key(1, '#');
        key.append(std::to_string(id));
        return key;
    }
    template <class M> static std::string KeyOf(M method) {
        std::string key(typeid(M).name());
        key.append(reinterpret_cast<const char*>(&method), sizeof(method));
        return key;
    }

    void RemoveLast(const void* receiver, const std::string& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->receiver == receiver && it->key == key) {
                entries_.erase(std::next(it).base());
                return;
            }
    }

    std::vector<Entry> entries_;
    int nextId_ = 1;
};

} // namespace engine
