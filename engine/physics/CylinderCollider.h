#pragma once
// A cylinder of `height` along an axis (0 x, 1 y, 2 z): coins are flat ones.
#include "engine/physics/Collider.h"

namespace engine {

class CylinderCollider : public Collider {
public:
    CylinderCollider() = default;
    CylinderCollider(float radius, float height, int axis = 1)
        : radius_(radius), height_(height), axis_(axis) {}
    ENGINE_CLONEABLE(CylinderCollider)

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
    float height_ = 1.0f;
    int axis_ = 1;
};

} // namespace engine
