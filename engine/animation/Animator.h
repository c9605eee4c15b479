#pragma once
// Plays procedural clips on its object when triggers are set:
//   animator->clips["happy"] = AnimationClip::Bounce();
//   animator->SetTrigger("happy");
// A trigger with no clip is recorded and otherwise ignored. A trigger set while a
// clip plays on the same layer cuts it off and plays its own clip from there; the
// rest pose stays the one from before the first clip, so that interrupted clips
// never drift. Clips of other layers play on meanwhile: a clip of the face layer
// over one of the body; two layers may share a joint if they move different
// channels of it (one turns the head, one raises it with each breath). A
// trigger's clip starts the clips it names `alongside`.
// A queued trigger waits instead: it is set when the clip playing on the base
// layer has ended, so that a short clip that matters is seen whole before the
// next one. Looping clips (breathing, blinking) start by themselves and give way
// to any other clip of their layer, coming back when it has ended.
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
    // Whether a clip plays on the layer (the base layer by default).
    bool IsPlaying(std::string_view layer = {}) const;
    // The clip playing now on the layer, or empty.
    const std::string& CurrentClip(std::string_view layer = {}) const;

protected:
    void OnDisable() override;
    void Update() override;

private:
    struct Rest {
        Handle<Transform> target;
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
        // The channels the layer's clips have moved: only these go back to rest,
        // so that two layers can share a joint, one turning it, one moving it.
        bool moved = false, turned = false, scaled = false;
    };
    struct Layer {
        std::vector<Rest> rest;
        Tween playing;
        std::string current;
    };
    Transform* Resolve(const std::string& path) const;
    static Rest& RestOf(Layer& layer, Transform& t);
    void Play(const std::string& name, const AnimationClip& clip);
    void StartLoops();
    void StopAndRest();
    void PlayQueued();

    std::vector<std::string> triggerLog_;
    std::deque<std::string> queued_;
    std::map<std::string, Layer, std::less<>> layers_;
};

} // namespace engine
