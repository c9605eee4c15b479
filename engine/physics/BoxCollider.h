#pragma once
// A box of `size` (full edge lengths, local units) about the centre.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    explicit BoxCollider(const Vector3& size, const Vector3& center = Vector3(0)) : size_(size) {
        SetCenter(center);
    }
    ENGINE_CLONEABLE(BoxCollider)

    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size) {
        size_ = size;
        Changed();
    }
    ShapeSpec Shape(const Vector3& worldScale) const override;

private:
    Vector3 size_{1};
};

} // namespace engine
