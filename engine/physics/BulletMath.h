/*
 * Copies vectors and rotations component by component between glm and Bullet, with no change of
 * axes or units, and builds rigid poses that carry no scale.
 */
#pragma once
// Conversions between the engine's math types and Bullet's (physics sources only).
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

namespace engine::bullet {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
// glm's constructor takes w first, Bullet's takes it last.
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform Pose(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}

} // namespace engine::bullet
