#pragma once
// A short procedural clip: tween steps on the animated object or one of its
// children, each relative to the target's rest pose (the pose it had when the
// clip began). At its end the animator eases every target back to rest.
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
    std::string target; // path of a child ("Body/Head"); empty for the animated object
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

    // Ready-made clips.
    static AnimationClip Bounce(float height = 0.2f, float duration = 0.4f);
    static AnimationClip Shake(float degrees = 10, int times = 3, float duration = 0.5f);
    static AnimationClip Lean(const Vector3& degrees, float hold = 0.3f, float duration = 0.6f);

    // From data: {"return": 0.15, "steps": [{"kind": "move", "target": "", "value": [0, 0.2, 0],
    // "duration": 0.2, "ease": "OutQuad", "with": false}]}. Returns nothing and sets
    // `error` on a malformed description.
    static std::optional<AnimationClip> FromJson(const nlohmann::json& j, std::string& error);
};

} // namespace engine
