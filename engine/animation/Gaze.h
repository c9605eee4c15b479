#pragma once
// Eyes that follow a point: each pupil joint slides inside its eye towards the
// point's direction, at most `reach` from where it rests, easing there at
// `speed` (a fraction per second of the way left), so that a glance from one
// thing to the next reads as a glance and not a jump. The eyes' owner says
// what to look at every frame; without a point the pupils ease back to rest.
//   gaze->pupils = {pupilL, pupilR}; gaze->reach = {0.03f, 0.02f};
//   gaze->LookAt(product.Position());
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

#include <optional>
#include <vector>

namespace engine {

class Gaze : public Component {
public:
    Gaze() = default;
    Gaze(const Gaze& other)
        : Component(other), pupils(other.pupils), reach(other.reach), speed(other.speed) {}
    ENGINE_CLONEABLE(Gaze)

    // The pupils, each the child of its eye; the eye looks along its own -z.
    std::vector<Handle<Transform>> pupils;
    Vector2 reach{0.03f, 0.02f}; // sideways and up or down, in the eye's units
    float speed = 12;

    void LookAt(std::optional<Vector3> worldPoint) { target_ = worldPoint; }
    const std::optional<Vector3>& Target() const { return target_; }
    // Where a pupil would rest looking at `worldPoint`, in its eye's frame.
    Vector3 PupilFor(const Transform& pupil, const Vector3& rest, const Vector3& worldPoint) const;

protected:
    void LateUpdate() override;

private:
    std::optional<Vector3> target_;
    std::vector<Vector3> rest_;
};

} // namespace engine
