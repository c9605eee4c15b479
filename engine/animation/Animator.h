#pragma once
// Plays procedural clips on its object when triggers are set:
//   animator->clips["happy"] = AnimationClip::Bounce();
//   animator->SetTrigger("happy");
// A trigger with no clip is recorded and otherwise ignored. A trigger set while a
// clip plays cuts it off and plays its own clip from there; the rest pose stays
// the one from before the first clip, so that interrupted clips never drift.
// A queued trigger waits instead: it is set when the clip playing has ended,
// so that a short clip that matters is seen whole before the next one.
#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/tween/Tween.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

namespace engine {

class Animator : public Component {
public:
    Animator() = default;
    Animator(const Animator& other) : Component(other), clips(other.clips) {}
    ENGINE_CLONEABLE(Animator)

    std::map<std::string, AnimationClip, std::less<>> clips;

    void SetTrigger(std::string_view name);
    // Sets the trigger once the clips playing and queued before it have ended; at
    // once when nothing plays. A trigger set meanwhile cuts only the clip playing.
    void QueueTrigger(std::string_view name);
    const std::deque<std::string>& Queued() const { return queued_; }
    // Every trigger set, in order (for tests and the debug overlay).
    const std::vector<std::string>& TriggerLog() const { return triggerLog_; }
    void ClearTriggerLog() { triggerLog_.clear(); }
    bool IsPlaying() const;
    // The clip playing now, or empty.
    const std::string& CurrentClip() const;

protected:
    void OnDisable() override;

private:
    struct Rest {
        Handle<Transform> target;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    Transform* Resolve(const std::string& path) const;
    const Rest& RestOf(Transform& t);
    void Play(const std::string& name, const AnimationClip& clip);
    void StopAndRest();
    void PlayQueued();

    std::vector<std::string> triggerLog_;
    std::deque<std::string> queued_;
    std::vector<Rest> rest_;
    Tween playing_;
    std::string current_;
};

} // namespace engine
