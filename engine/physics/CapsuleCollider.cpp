#include "engine/physics/CapsuleCollider.h"

#include <algorithm>

namespace engine {

ShapeSpec CapsuleCollider::Shape(const Vector3& worldScale) const {
    const Extent e = Scaled(worldScale);
    // The height counts the caps; Bullet wants the straight part between them.
    const float straight = std::max(0.0f, e.height - 2 * e.radius);
    return {ShapeSpec::Kind::Capsule, Vector3(e.radius, straight * 0.5f, 0), e.axis};
}

} // namespace engine
