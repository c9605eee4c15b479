#pragma once
// A capsule of total `height` (caps included) along an axis (0 x, 1 y, 2 z).
#include "engine/physics/AxialCollider.h"

namespace engine {

class CapsuleCollider : public AxialCollider {
public:
    CapsuleCollider(float radius = 0.5f, float height = 2.0f, int axis = 1)
        : AxialCollider(radius, height, axis) {}
    ENGINE_CLONEABLE(CapsuleCollider)

    ShapeSpec Shape(const Vector3& worldScale) const override;
};

} // namespace engine
