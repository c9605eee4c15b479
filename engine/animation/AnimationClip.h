#pragma once
// A short procedural clip: tween steps on the animated object or one of its
// children, each relative to the target's rest pose (the pose it had when the
// clip began). At its end the animator eases every target back to rest.
// A clip plays on a layer: clips of different layers play at the same time
// (a face that blinks while the arms sweep), and each layer should move joints
// of its own. A looping clip plays on its own whenever its layer is free.
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct ClipStep {
    enum class Kind { Move, Rotate, Scale, Wait };
    Kind kind = Kind::Wait;
    // Path of a child ("Body/Head"), or a joint's name alone ("ElbowL") wherever
    // it sits below; empty for the animated object.
    std::string target;
    // Move: offset from the rest position. Rotate: Euler angles turned from the rest
    // rotation, in the target's own frame. Scale: factors of the rest scale.
    Vector3 value{0};
    float duration = 0;
    Ease ease = Ease::OutQuad;
    bool withPrevious = false; // runs alongside the step before it
};

struct AnimationClip {
    std::vector<ClipStep> steps;
    float returnDuration = 0.15f;
    std::string layer; // empty: the base layer, the one triggers queue behind
    bool loop = false; // plays again and again while nothing else plays on its layer
    // Clips (by name, of other layers) that a trigger of this one starts with it.
    std::vector<std::string> alongside;

    // Seconds from the start to the end of the last step, the return excluded.
    float Length() const;

    // Ready-made clips.
    static AnimationClip Bounce(float height = 0.2f, float duration = 0.4f);
    static AnimationClip Shake(float degrees = 10, int times = 3, float duration = 0.5f);
    static AnimationClip Lean(const Vector3& degrees, float hold = 0.3f, float duration = 0.6f);

    // From data: {"return": 0.15, "layer": "face", "loop": false, "alongside": ["nod"],
    // "steps": [{"kind": "move", "target": "", "value": [0, 0.2, 0],
    // "duration": 0.2, "ease": "OutQuad", "with": false}]}. Returns nothing and sets
    // `error` on a malformed description.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string& error);
};

} // namespace engine
