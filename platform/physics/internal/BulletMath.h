/*
 * Copies vectors and rotations component by component in both directions; the casts back to float
 * narrow btScalar when Bullet is built with double precision.
 */
#pragma once
// Conversions between the engine's math types and Bullet's.
#include <LinearMath/btQuaternion.h>
#include <LinearMath/btTransform.h>
#include <LinearMath/btVector3.h>

#include "platform/core/Math.h"

namespace platform::detail {

inline btVector3 ToBt(const Vector3& v) { return btVector3(v.x, v.y, v.z); }
inline Vector3 FromBt(const btVector3& v) { return Vector3(float(v.x()), float(v.y()), float(v.z())); }
inline btQuaternion ToBt(const Quaternion& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// The engine's quaternion constructor takes w first, Bullet's takes it last.
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(float(q.w()), float(q.x()), float(q.y()), float(q.z()));
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) { return btTransform(ToBt(q), ToBt(p)); }

}  // namespace platform::detail
