#include "engine/physics/CylinderCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeSpec CylinderCollider::Shape(const Vector3& s) const {
    int axis = std::clamp(axis_, 0, 2);
    float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return {ShapeSpec::Kind::Cylinder,
            Vector3(std::fabs(radius_) * across, std::fabs(height_) * s[axis] * 0.5f, 0), axis};
}

} // namespace engine
