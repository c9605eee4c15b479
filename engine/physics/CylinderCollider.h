#pragma once
// A cylinder of `height` along an axis (0 x, 1 y, 2 z): coins are flat ones.
#include "engine/physics/AxialCollider.h"

namespace engine {

class CylinderCollider : public AxialCollider {
public:
    CylinderCollider(float radius = 0.5f, float height = 1.0f, int axis = 1)
        : AxialCollider(radius, height, axis) {}
    ENGINE_CLONEABLE(CylinderCollider)

    ShapeSpec Shape(const Vector3& worldScale) const override;
};

} // namespace engine
