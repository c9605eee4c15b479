#pragma once
// Rotations. q1 * q2 applies q2 first. Euler angles (x, y, z) in degrees rotate
// by z about Z, then x about X, then y about Y, all about fixed world axes:
// q = qy * qx * qz. Angles read back lie in [0, 360).
#include "engine/math/Vector.h"

#include <glm/gtc/quaternion.hpp>

namespace engine {

using Quaternion = glm::quat;

namespace math {

inline Quaternion Identity() {
    return Quaternion(1, 0, 0, 0);
}
Quaternion AngleAxis(float degrees, const Vector3& axis);
Quaternion Euler(const Vector3& degrees);
inline Quaternion Euler(float x, float y, float z) {
    return Euler(Vector3(x, y, z));
}
Vector3 EulerAngles(const Quaternion& q);
// The rotation whose forward is `forward` and whose up is as near `up` as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = axis::Up);
// Both clamp t to [0, 1].
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
// Angle in degrees between two rotations.
float Angle(const Quaternion& a, const Quaternion& b);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);

} // namespace math
} // namespace engine
