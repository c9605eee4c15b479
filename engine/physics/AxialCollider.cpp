/*
 * Turns local radius and height into world ones for the derived shapes.
 */
#include "engine/physics/AxialCollider.h"

#include <algorithm>
#include <cmath>

namespace engine {

AxialCollider::Extent AxialCollider::Scaled(const Vector3& s) const {
    const int axis = std::clamp(axis_, 0, 2);
    // The larger cross scale wins, keeping the section round: axis 1 at scale (2, 5, 3) takes 3.
    const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    return {axis, std::fabs(radius_) * across, std::fabs(height_) * s[axis]};
}

} // namespace engine
