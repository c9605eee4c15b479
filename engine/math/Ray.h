/*
 * Pairs a start point with a direction; GetPoint's argument is a true distance only while the
 * direction has unit length.
 */
#pragma once
#include "engine/math/Vector.h"

namespace engine {

struct Ray {
    Vector3 origin{0};
    Vector3 direction{0, 0, 1}; // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

} // namespace engine
