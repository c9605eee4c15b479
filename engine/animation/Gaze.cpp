/*
 * Eases pupils towards where PupilFor places them for the target point, or back to the rest places
 * LateUpdate recorded when no point is set.
 */
#include "engine/animation/Gaze.h"

#include "engine/core/Object.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace engine {

Vector3 Gaze::PupilFor(const Transform& pupil, const Vector3& rest,
                       const Vector3& worldPoint) const {
    const Transform* eye = pupil.Parent();
    if (!eye) return rest;
    // The point in the eye's frame; the eye looks along -z.
    const Vector3 local = eye->InverseTransformPoint(worldPoint);
    // The floor avoids a division by zero and a flipped direction for points behind the eye. A
    // point at (1, 0, -2) turns 0.5, half of reach.x.
    const float depth = std::max(0.05f, -local.z);
    Vector2 turn(local.x / depth, local.y / depth);
    const float length = glm::length(turn);
    if (length > 1) turn /= length; // further round than the eye can turn
    return rest + Vector3(turn.x * reach.x, turn.y * reach.y, 0);
}

void Gaze::LateUpdate() {
    // Taken afresh when the count changes, so the pupils must be at rest then.
    if (rest_.size() != pupils.size()) {
        rest_.clear();
        for (const auto& p : pupils)
            rest_.push_back(p.Get() ? p.Get()->LocalPosition() : Vector3(0));
    }
    // Keeps the pace independent of frame rate: speed 12 over 1/60 s covers about 18% of the way
    // left.
    const float step = 1 - std::exp(-speed * Time::DeltaTime());
    for (size_t i = 0; i < pupils.size(); ++i) {
        Transform* pupil = pupils[i].Get();
        if (!pupil) continue;
        const Vector3 aim = target_ ? PupilFor(*pupil, rest_[i], *target_) : rest_[i];
        pupil->SetLocalPosition(pupil->LocalPosition() + (aim - pupil->LocalPosition()) * step);
    }
}

} // namespace engine
