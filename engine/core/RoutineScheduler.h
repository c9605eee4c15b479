#pragma once
// Runs the timed routines and delayed calls of components.
#include "engine/core/Routine.h"
#include "engine/core/Time.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const TimeState& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait.
    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);
    bool IsRunning(RoutineId id) const;

    void Schedule(Component& owner, float seconds, std::function<void()> call);
    void CancelAll(const Component& owner);

    // Resumes the routines and runs the calls that are due in this frame.
    void RunDue();
    size_t RoutineCount() const;

private:
    struct Entry {
        RoutineId id;
        const Component* owner;
        Routine::Handle handle;
        WaitKind kind = WaitKind::None;
        double deadline = 0;
        uint64_t waitFrame = 0;
        bool running = false;
        bool dead = false;
    };
    struct Call {
        const Component* owner;
        double due;
        uint64_t frame;
        std::function<void()> call;
        bool dead = false;
    };

    void Resume(Entry& e);
    bool Due(const Entry& e) const;
    void Kill(Entry& e);
    void Compact();

    const TimeState& time_;
    std::vector<std::unique_ptr<Entry>> routines_;
    std::vector<std::unique_ptr<Call>> calls_;
    RoutineId nextId_ = 1;
    int running_ = 0;
};

} // namespace engine
