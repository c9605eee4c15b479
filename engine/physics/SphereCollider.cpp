/*
 * Describes the sphere as a ShapeSpec: scaled radius in dims.x, the other dimensions zero.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

ShapeSpec SphereCollider::Shape(const Vector3& s) const {
    float r = std::fabs(radius_) * std::max({s.x, s.y, s.z});
    return {ShapeSpec::Kind::Sphere, Vector3(r, 0, 0), 1};
}

} // namespace engine
