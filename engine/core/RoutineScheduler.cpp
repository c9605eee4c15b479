/*
 * Drives coroutines and delayed calls from the clock in time_. Start runs a routine to its first
 * wait, Resume turns each wait into a deadline, and RunDue continues whatever has come due.
 * Stopping or cancelling only marks entries dead and Compact removes them later, so neither
 * shrinks a list that is being walked.
 */
#include "engine/core/RoutineScheduler.h"

#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : routines_)
        if (e->handle) e->handle.destroy();
}

// Returns 0 for an empty routine, which no started routine gets because ids begin at 1.
RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.Valid()) return 0;
    auto entry = std::make_unique<Entry>();
    entry->id = nextId_++;
    entry->owner = &owner;
    entry->handle = routine.Release();
    Entry& e = *entry;
    routines_.push_back(std::move(entry));
    Resume(e);
    return e.id;
}

// While the coroutine runs, its frame must not be destroyed, so a routine that stops itself is
// only marked dead, and Kill is called again here once resume returns. An exception is kept in the
// promise, logged, and ends only this routine.
void RoutineScheduler::Resume(Entry& e) {
    e.running = true;
    ++running_;
    e.handle.resume();
    --running_;
    e.running = false;
    auto& promise = e.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            Log::Error(std::string("timed routine failed: ") + ex.what());
        } catch (...) {
            Log::Error("timed routine failed");
        }
        e.dead = true;
    }
    if (e.dead || e.handle.done()) {
        Kill(e);
        return;
    }
    e.kind = promise.waitKind;
    e.waitFrame = time_.frameCount;
    switch (e.kind) {
    case WaitKind::GameSeconds:
        // With time at 10 and a wait of 0.5 seconds, the routine comes due once time reaches 10.5.
        e.deadline = time_.time + promise.waitSeconds;
        break;
    case WaitKind::RealSeconds:
        e.deadline = time_.realTime + promise.waitSeconds;
        break;
    default:
        e.deadline = 0;
        break;
    }
}

bool RoutineScheduler::Due(const Entry& e) const {
    // A routine never resumes in the frame in which it started waiting.
    if (e.dead || e.running || time_.frameCount <= e.waitFrame) return false;
    switch (e.kind) {
    case WaitKind::GameSeconds:
        return time_.time >= e.deadline;
    case WaitKind::RealSeconds:
        return time_.realTime >= e.deadline;
    default:
        return true;
    }
}

void RoutineScheduler::Kill(Entry& e) {
    e.dead = true;
    if (!e.running && e.handle) {
        e.handle.destroy();
        e.handle = {};
    }
}

void RoutineScheduler::Stop(RoutineId id) {
    for (auto& e : routines_)
        if (e->id == id) Kill(*e);
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (auto& e : routines_)
        if (e->owner == &owner) Kill(*e);
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](auto& e) { return e->id == id && !e->dead; });
}

void RoutineScheduler::Schedule(Component& owner, float seconds, std::function<void()> call) {
    calls_.push_back(std::make_unique<Call>(
        Call{&owner, time_.time + seconds, time_.frameCount, std::move(call)}));
}

void RoutineScheduler::CancelAll(const Component& owner) {
    for (auto& c : calls_)
        if (c->owner == &owner) c->dead = true;
}

void RoutineScheduler::RunDue() {
    // Routines started while this runs have already run to their first wait.
    for (size_t i = 0; i < routines_.size(); ++i)
        if (Due(*routines_[i])) Resume(*routines_[i]);
    // Goes by index because a call may schedule another and grow calls_; the new one carries the
    // current frame number and so waits for a later frame, even with a delay of zero.
    for (size_t i = 0; i < calls_.size(); ++i) {
        Call& c = *calls_[i];
        if (c.dead || time_.frameCount <= c.frame || time_.time < c.due) continue;
        c.dead = true;
        auto call = std::move(c.call);
        call();
    }
    Compact();
}

void RoutineScheduler::Compact() {
    // Resume still uses its entry after the coroutine returns, so nothing is erased while one is
    // running.
    if (running_ > 0) return;
    std::erase_if(routines_, [](auto& e) { return e->dead && !e->handle; });
    std::erase_if(calls_, [](auto& c) { return c->dead; });
}

size_t RoutineScheduler::RoutineCount() const {
    return std::count_if(routines_.begin(), routines_.end(), [](auto& e) { return !e->dead; });
}

} // namespace engine
