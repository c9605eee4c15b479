#pragma once
// Base of the collision shapes. A collider takes its layer from its object, its
// size scales with the object's world scale, and it is static (it follows its
// object) unless a Rigidbody on the same object simulates it.
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace engine {

// A collision shape in world units. Box: half extents. Sphere: x = radius.
// Capsule and cylinder: x = radius, y = half the length of the straight part
// (capsule) or of the whole (cylinder), along `axis` (0 x, 1 y, 2 z).
struct ShapeSpec {
    enum class Kind { Box, Sphere, Capsule, Cylinder };
    Kind kind = Kind::Box;
    Vector3 dims{0};
    int axis = 1;
};

class Collider : public Component {
public:
    // The shape's centre in the object's local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);
    // A trigger is found by ray casts but pushes nothing.
    bool IsTrigger() const { return isTrigger_; }
    void SetTrigger(bool isTrigger);

    // The shape at this (positive) world scale.
    virtual ShapeSpec Shape(const Vector3& worldScale) const = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;
    // Call after a setting changed, so that the body is made again with it.
    void Changed();

private:
    Vector3 center_{0};
    bool isTrigger_ = false;
};

} // namespace engine
