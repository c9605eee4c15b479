#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeSpec CapsuleCollider::Shape(const Vector3& s) const {
    int axis = std::clamp(axis_, 0, 2);
    float along = s[axis];
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    float r = std::fabs(radius_) * across;
    float straight = std::max(0.0f, std::fabs(height_) * along - 2 * r);
    return {ShapeSpec::Kind::Capsule, Vector3(r, straight * 0.5f, 0), axis};
}

} // namespace engine
