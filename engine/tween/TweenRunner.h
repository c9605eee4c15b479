#pragma once
// Plays tweens, advanced once a frame with game time after the timed routines.
// A tween whose target (or linked object) has been destroyed ends without its
// completion call. Tweens started during an update begin on the next one.
#include "engine/core/EngineModule.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

#include <memory>
#include <vector>

namespace engine {

class TweenRunner : public EngineModule {
public:
    Tween Play(Sequence sequence);
    // The playing sequence, to change it before it begins; null once it has ended.
    Sequence* Find(TweenId id);
    bool Kill(TweenId id, bool complete = false);
    // Kills every tween with a step on this transform; returns how many.
    int KillTweensOf(const Transform& target, bool complete = false);
    int ActiveCount() const;

    void AfterRoutines(float deltaTime) override;

private:
    struct StepState {
        bool started = false;
        bool done = false;
        Vector3 from{0};
        Quaternion fromRotation{1, 0, 0, 0};
    };
    struct Playing {
        TweenId id = 0;
        Sequence sequence;
        std::vector<StepState> steps;
        double elapsed = 0;
        bool finished = false;
    };
    enum class Outcome { Running, Completed, Lost };

    Playing* FindPlaying(TweenId id);
    // Advances by `dt`; completion calls are left to the caller.
    Outcome Advance(Playing& p, double dt);
    void Begin(const Sequence::Placed& placed, StepState& state);
    static void Apply(const Sequence::Placed& placed, const StepState& state, float eased);
    void Finish(Playing& p, Outcome outcome);
    void MergeAdded();

    std::vector<std::unique_ptr<Playing>> playing_;
    std::vector<std::unique_ptr<Playing>> added_;
    TweenId nextId_ = 1;
};

} // namespace engine
