#pragma once
// A handle to a playing tween. Its setters change the tween before it has begun
// (they are meant to be chained right after it is made); all of them are safe on
// a tween that has ended.
//   Tweens::LocalMove(t, {0, 0, 2.5f}, 1.25f).SetDelay(0.75f).OnComplete(fn);
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>

namespace engine {

using TweenId = uint64_t;
class Object;

class Tween {
public:
    Tween() = default;
    explicit Tween(TweenId id) : id_(id) {}

    TweenId Id() const { return id_; }
    bool IsActive() const;

    Tween& SetDelay(float seconds);
    Tween& SetEase(Ease ease);
    Tween& OnComplete(std::function<void()> call);
    Tween& SetLink(Object& object);
    // Stops it where it is; with `complete`, jumps to the end and calls back first.
    void Kill(bool complete = false);

private:
    TweenId id_ = 0;
};

} // namespace engine
