#pragma once
// A timeline of tween steps, built fluently and then played:
//   Sequence().Append(MoveTo(t, p, 1)).AppendInterval(0.5f).AppendCallback(fn).Play();
// Append places a step after everything so far, Join alongside the last appended
// step, Insert at a given time. Each step starts from the value its target has
// when the step begins.
#include "engine/core/Object.h"
#include "engine/tween/TweenStep.h"

#include <functional>
#include <vector>

namespace engine {

class Tween;

class Sequence {
public:
    struct Placed {
        TweenStep step;
        float start = 0; // seconds after the delay
    };

    Sequence& Append(TweenStep step);
    Sequence& Join(TweenStep step);
    Sequence& Insert(float atSeconds, TweenStep step);
    Sequence& AppendInterval(float seconds) { return Append(Interval(seconds)); }
    Sequence& AppendCallback(std::function<void()> call) { return Append(Call(std::move(call))); }

    // Game seconds before the first step begins.
    Sequence& SetDelay(float seconds);
    // Sets the curve of every moving step placed so far.
    Sequence& SetEase(Ease ease);
    // Called once when the last step has ended (never when the tween is killed).
    Sequence& OnComplete(std::function<void()> call);
    // The tween ends, without its completion call, once this object is destroyed.
    Sequence& SetLink(Object& object);

    float Delay() const { return delay_; }
    // Seconds from the first step's start to the last step's end.
    float Duration() const { return end_; }
    const std::vector<Placed>& Steps() const { return steps_; }
    const std::function<void()>& CompletionCall() const { return onComplete_; }
    const Handle<Object>& Link() const { return link_; }
    bool Linked() const { return linked_; }

    // Starts it on the running engine's tween runner.
    Tween Play() const;

private:
    Sequence& Place(float start, TweenStep step);

    std::vector<Placed> steps_;
    float lastStart_ = 0;
    float end_ = 0;
    float delay_ = 0;
    std::function<void()> onComplete_;
    Handle<Object> link_;
    bool linked_ = false;
};

} // namespace engine
