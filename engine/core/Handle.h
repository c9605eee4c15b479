#pragma once
// Handles are the only references that may be kept across frames: they read
// as absent once their target has been destroyed.
#include <memory>

namespace engine {

// Base of everything a handle can point at. The token dies with the object;
// its value turns from 0 to 1 when the engine destroys the object, which can
// be a little before its memory is freed (a scene unload destroys everyone
// first). Handles look at the token's life, events also at its value.
class Lifetime {
public:
    Lifetime() : token_(std::make_shared<char>(0)) {}
    // A copy is a new object with a life of its own.
    Lifetime(const Lifetime&) : Lifetime() {}
    Lifetime& operator=(const Lifetime&) { return *this; }
    virtual ~Lifetime() = default;

    std::weak_ptr<char> LifeToken() const { return token_; }

protected:
    void MarkDestroyed() { *token_ = 1; }

private:
    std::shared_ptr<char> token_;
};

template <class T> class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target) : target_(target) {
        if (target) alive_ = target->LifeToken();
    }
    template <class U>
    Handle(const Handle<U>& other) requires std::is_convertible_v<U*, T*>
        : Handle(static_cast<T*>(other.Get())) {}

    T* Get() const { return alive_.expired() ? nullptr : target_; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::weak_ptr<char> alive_;
};

} // namespace engine
