#pragma once
// A sphere about the centre; the largest axis of the world scale scales it.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    explicit SphereCollider(float radius, const Vector3& center = Vector3(0)) : radius_(radius) {
        SetCenter(center);
    }
    ENGINE_CLONEABLE(SphereCollider)

    float Radius() const { return radius_; }
    void SetRadius(float radius) {
        radius_ = radius;
        Changed();
    }
    ShapeSpec Shape(const Vector3& worldScale) const override;

private:
    float radius_ = 0.5f;
};

} // namespace engine
