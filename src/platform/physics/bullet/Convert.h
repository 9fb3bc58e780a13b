/*
 * Copies vectors and quaternions component by component, with no change of axes, sign or scale.
 */
#pragma once
// Conversions between the game's maths types and Bullet's.
#include <LinearMath/btTransform.h>

#include "platform/core/Math.h"

namespace kb::bullet {

inline btVector3 ToBt(const Vec3& v) { return btVector3(v.x, v.y, v.z); }
inline Vec3 ToVec3(const btVector3& v) { return Vec3(v.x(), v.y(), v.z()); }
inline btQuaternion ToBt(const Quat& q) { return btQuaternion(q.x, q.y, q.z, q.w); }
// Quat takes w first and btQuaternion takes it last: Bullet's identity (0, 0, 0, 1) becomes
// Quat(1, 0, 0, 0).
inline Quat ToQuat(const btQuaternion& q) { return Quat(q.w(), q.x(), q.y(), q.z()); }
inline btTransform ToBt(const Vec3& position, const Quat& rotation) {
  return btTransform(ToBt(rotation), ToBt(position));
}

}  // namespace kb::bullet
