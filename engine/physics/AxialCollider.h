#pragma once
// Base of the round colliders that lie along one local axis (0 x, 1 y, 2 z):
// a radius across the axis and a height along it, both scaled with the object.
#include "engine/physics/Collider.h"

namespace engine {

class AxialCollider : public Collider {
public:
    float Radius() const { return radius_; }
    float Height() const { return height_; }
    int Axis() const { return axis_; }
    void Set(float radius, float height, int axis) {
        radius_ = radius;
        height_ = height;
        axis_ = axis;
        Changed();
    }

protected:
    AxialCollider(float radius, float height, int axis)
        : radius_(radius), height_(height), axis_(axis) {}

    // The axis in 0..2, and the world radius and height for `worldScale`.
    struct Extent {
        int axis;
        float radius;
        float height;
    };
    Extent Scaled(const Vector3& worldScale) const;

private:
    float radius_;
    float height_;
    int axis_;
};

} // namespace engine
