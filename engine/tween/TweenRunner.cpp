/*
 * Play puts a tween in added_, and the next AfterRoutines moves it to playing_, advances it by the
 * frame's time and drops it once it has finished. Advance walks the steps in start order: Begin
 * records the value a step starts from, Apply writes the value for the current progress. Ending
 * only sets a flag, so calls made from within the loop can kill tweens without disturbing the
 * lists being walked.
 */
#include "engine/tween/TweenRunner.h"

#include <algorithm>
#include <limits>

namespace engine {

namespace {
// Game time is summed from float frame deltas; this keeps 50 steps of 0.02 s at one second.
constexpr double Tolerance = 1e-6;

// A quaternion and its negative are the same rotation; a negative dot product means that b lies on
// the long way round, so its sign is flipped first.
Quaternion SlerpUnclamped(const Quaternion& a, Quaternion b, float t) {
    if (glm::dot(a, b) < 0) b = -b; // the shortest way round
    return glm::normalize(glm::slerp(a, b, t));
}
} // namespace

Tween TweenRunner::Play(Sequence sequence) {
    auto p = std::make_unique<Playing>();
    p->id = nextId_++;
    // The states match the steps by index, so they are sized before the sequence is moved away.
    p->steps.resize(sequence.Steps().size());
    p->sequence = std::move(sequence);
    TweenId id = p->id;
    added_.push_back(std::move(p));
    return Tween(id);
}

TweenRunner::Playing* TweenRunner::FindPlaying(TweenId id) {
    // Waiting tweens are searched too, so a handle works right after Play; finished ones not yet
    // erased count as gone.
    for (auto* list : {&playing_, &added_})
        for (auto& p : *list)
            if (p->id == id && !p->finished) return p.get();
    return nullptr;
}

Sequence* TweenRunner::Find(TweenId id) {
    Playing* p = FindPlaying(id);
    return p ? &p->sequence : nullptr;
}

bool TweenRunner::Kill(TweenId id, bool complete) {
    Playing* p = FindPlaying(id);
    if (!p) return false;
    Outcome outcome = Outcome::Lost;
    // Infinite time reaches every remaining step: each begins if it had not, lands on its end
    // value or makes its call, in order.
    if (complete) outcome = Advance(*p, std::numeric_limits<double>::infinity());
    // Anything but a full completion ends as Lost, which skips the completion call.
    Finish(*p, outcome == Outcome::Completed ? outcome : Outcome::Lost);
    return true;
}

int TweenRunner::KillTweensOf(const Transform& target, bool complete) {
    // Ids are gathered first because completing a tween runs calls that may start others and so
    // grow the lists under the loop. An id whose tween has ended by its turn is simply not found,
    // though it is still counted.
    std::vector<TweenId> ids;
    for (auto* list : {&playing_, &added_})
        for (auto& p : *list) {
            if (p->finished) continue;
            for (auto& placed : p->sequence.Steps())
                if (placed.step.target.Get() == &target) {
                    ids.push_back(p->id);
                    // One matching step is enough; going on would list the same tween twice.
                    break;
                }
        }
    for (TweenId id : ids)
        Kill(id, complete);
    return static_cast<int>(ids.size());
}

int TweenRunner::ActiveCount() const {
    int n = 0;
    for (auto* list : {&playing_, &added_})
        for (auto& p : *list)
            n += p->finished ? 0 : 1;
    return n;
}

void TweenRunner::AfterRoutines(float deltaTime) {
    MergeAdded();
    // Indexes, since completion calls may start tweens (they wait in added_).
    for (size_t i = 0; i < playing_.size(); ++i) {
        Playing& p = *playing_[i];
        if (p.finished) continue;
        Outcome outcome = Advance(p, deltaTime);
        // A call made inside Advance may have finished this tween already, and finishing it again
        // could repeat its completion call.
        if (outcome != Outcome::Running && !p.finished) Finish(p, outcome);
    }
    std::erase_if(playing_, [](auto& p) { return p->finished; });
}

void TweenRunner::MergeAdded() {
    // Tweens killed while still waiting stay behind and are destroyed by the clear.
    for (auto& p : added_)
        if (!p->finished) playing_.push_back(std::move(p));
    added_.clear();
}

TweenRunner::Outcome TweenRunner::Advance(Playing& p, double dt) {
    if (p.sequence.Linked() && !p.sequence.Link()) return Outcome::Lost;
    p.elapsed += dt;
    // Negative during the delay: with a delay of 0.75 and 0.5 elapsed, t is -0.25, which is before
    // a step starting at 0.
    double t = p.elapsed - p.sequence.Delay();
    const auto& steps = p.sequence.Steps();
    // One long frame can pass several steps. Each is brought to its end before the next begins, so
    // a second move starts from where the first one stopped.
    for (size_t i = 0; i < steps.size(); ++i) {
        const auto& placed = steps[i];
        StepState& state = p.steps[i];
        if (state.done) continue;
        if (t + Tolerance < placed.start) break; // ordered by start
        if (placed.step.HasTarget() && !placed.step.target) return Outcome::Lost;
        if (!state.started) Begin(placed, state);
        double end = placed.start + placed.step.duration;
        // A step of zero duration is reached as soon as it starts, which also keeps the division
        // below from dividing by zero. A step starting at 0.5 and lasting 2 has progress 0.5 at t
        // = 1.5.
        bool reached = t + Tolerance >= end;
        if (placed.step.property == TweenProperty::Callback) {
            // Marked before the call, so a call that completes its own tween through Kill is not
            // made a second time.
            state.done = true;
            if (placed.step.call) placed.step.call();
            if (p.finished) return Outcome::Lost; // the call killed this tween
            continue;
        }
        float progress =
            reached ? 1.0f : static_cast<float>((t - placed.start) / placed.step.duration);
        Apply(placed, state, Evaluate(placed.step.ease, progress));
        state.done = reached;
    }
    bool all = std::all_of(p.steps.begin(), p.steps.end(), [](auto& s) { return s.done; });
    // The sequence's whole duration must have passed as well; this is also what an empty sequence
    // waits for.
    return all && t + Tolerance >= p.sequence.Duration() ? Outcome::Completed : Outcome::Running;
}

// The start value is read when the step begins, not when the tween is made, so changes during the
// delay or by earlier steps are taken into account.
void TweenRunner::Begin(const Sequence::Placed& placed, StepState& state) {
    state.started = true;
    Transform* t = placed.step.target.Get();
    if (!t) return;
    switch (placed.step.property) {
    case TweenProperty::LocalPosition:
        state.from = t->LocalPosition();
        break;
    case TweenProperty::LocalScale:
        state.from = t->LocalScale();
        break;
    case TweenProperty::LocalRotation:
        state.fromRotation = t->LocalRotation();
        break;
    default:
        break;
    }
}

// An eased value of exactly 1 writes the target itself, free of rounding. Otherwise the value is
// blended without clamping: from 2 to 10 at 0.25 gives 4. Intervals have no target and return
// early.
void TweenRunner::Apply(const Sequence::Placed& placed, const StepState& state, float eased) {
    Transform* t = placed.step.target.Get();
    if (!t) return;
    const TweenStep& s = placed.step;
    switch (s.property) {
    case TweenProperty::LocalPosition:
        t->SetLocalPosition(eased == 1.0f ? s.to : state.from + (s.to - state.from) * eased);
        break;
    case TweenProperty::LocalScale:
        t->SetLocalScale(eased == 1.0f ? s.to : state.from + (s.to - state.from) * eased);
        break;
    case TweenProperty::LocalRotation:
        t->SetLocalRotation(
            eased == 1.0f ? s.toRotation : SlerpUnclamped(state.fromRotation, s.toRotation, eased));
        break;
    default:
        break;
    }
}

void TweenRunner::Finish(Playing& p, Outcome outcome) {
    // Set before the call, so that code in it already sees this tween as ended.
    p.finished = true;
    if (outcome == Outcome::Completed && p.sequence.CompletionCall()) {
        auto call = p.sequence.CompletionCall(); // the call may start tweens that reuse storage
        call();
    }
}

} // namespace engine
