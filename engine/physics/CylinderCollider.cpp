/*
 * Gives the cylinder's spec half the whole scaled height, with nothing taken off for caps: 1
 * becomes 0.5.
 */
#include "engine/physics/CylinderCollider.h"

namespace engine {

ShapeSpec CylinderCollider::Shape(const Vector3& worldScale) const {
    const Extent e = Scaled(worldScale);
    return {ShapeSpec::Kind::Cylinder, Vector3(e.radius, e.height * 0.5f, 0), e.axis};
}

} // namespace engine
