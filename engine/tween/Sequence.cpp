/*
 * Builds the timeline by giving each step an absolute start time; Play then hands the finished
 * sequence to the running engine's TweenRunner.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/tween/TweenRunner.h"

#include <algorithm>

namespace engine {

Sequence& Sequence::Place(float start, TweenStep step) {
    start = std::max(0.0f, start);
    step.duration = std::max(0.0f, step.duration);
    // Read before the step is moved from below. The end never shrinks, so a short step placed
    // early leaves it alone.
    end_ = std::max(end_, start + step.duration);
    // Kept ordered by start time; equal starts keep the order they were added in.
    auto at = std::upper_bound(steps_.begin(), steps_.end(), start,
                               [](float s, const Placed& p) { return s < p.start; });
    steps_.insert(at, Placed{std::move(step), start});
    return *this;
}

// After a 1 second Append and a 3 second Join, the next Append starts at 3.
Sequence& Sequence::Append(TweenStep step) {
    lastStart_ = end_;
    return Place(lastStart_, std::move(step));
}

Sequence& Sequence::Join(TweenStep step) {
    return Place(lastStart_, std::move(step));
}

// Leaves lastStart_ alone, so a later Join still pairs with the last appended step.
Sequence& Sequence::Insert(float atSeconds, TweenStep step) {
    return Place(atSeconds, std::move(step));
}

Sequence& Sequence::SetDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::SetEase(Ease ease) {
    for (auto& p : steps_)
        if (p.step.HasTarget()) p.step.ease = ease;
    return *this;
}

Sequence& Sequence::OnComplete(std::function<void()> call) {
    onComplete_ = std::move(call);
    return *this;
}

Sequence& Sequence::SetLink(Object& object) {
    link_ = &object;
    // Kept apart from the handle, so a dead link can be told from none.
    linked_ = true;
    return *this;
}

Tween Sequence::Play() const {
    return Engine::Current().GetModule<TweenRunner>().Play(*this);
}

} // namespace engine
