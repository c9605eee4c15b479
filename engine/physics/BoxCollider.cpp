/*
 * Halves the scaled edges, as a Box spec holds half extents: size 2 at scale 3 gives 3.
 */
#include "engine/physics/BoxCollider.h"

#include <glm/common.hpp>

namespace engine {

ShapeSpec BoxCollider::Shape(const Vector3& worldScale) const {
    return {ShapeSpec::Kind::Box, glm::abs(size_) * worldScale * 0.5f, 1};
}

} // namespace engine
