#pragma once
// A multicast event. Subscribing a receiver's operation adds a callback;
// unsubscribing removes the callback equal to the one given (same receiver,
// same operation). Invoking calls each callback once, on a snapshot, so
// callbacks may subscribe, unsubscribe or invoke events while it runs.
#include <cstring>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

template <class... Args> class Event {
public:
    // Binds `method` on `receiver`; a virtual method calls the most derived override.
    template <class R, class M> void Subscribe(R* receiver, M R::*method) {
        entries_.push_back({receiver, KeyOf(method),
                            [receiver, method](Args... args) { (receiver->*method)(args...); }});
    }
    template <class R, class M> void Unsubscribe(R* receiver, M R::*method) {
        RemoveLast(receiver, KeyOf(method));
    }

    // Free callbacks are identified by the id returned here.
    int Subscribe(std::function<void(Args...)> callback) {
        int id = nextId_++;
        entries_.push_back({nullptr, IdKey(id), std::move(callback)});
        return id;
    }
    void Unsubscribe(int id) { RemoveLast(nullptr, IdKey(id)); }

    void Invoke(Args... args) const {
        if (entries_.empty()) return;
        auto snapshot = entries_;
        for (auto& e : snapshot)
            e.call(args...);
    }

    size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* receiver;
        std::string key;
        std::function<void(Args...)> call;
    };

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
