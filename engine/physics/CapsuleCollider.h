#pragma once
// A capsule of total `height` (caps included) along an axis (0 x, 1 y, 2 z).
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(float radius, float height, int axis = 1)
        : radius_(radius), height_(height), axis_(axis) {}
    ENGINE_CLONEABLE(CapsuleCollider)

    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Axis() const { return axis_; }
    void Set(float radius, float height, int axis) {
        radius_ = radius;
        height_ = height;
        axis_ = axis;
        Changed();
    }
    ShapeSpec Shape(const Vector3& worldScale) const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int axis_ = 1;
};

} // namespace engine
