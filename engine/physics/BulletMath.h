// BulletMath: conversions between the engine's math types and Bullet's (same quaternion convention).
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BulletHeaders.h"

namespace engine
{

inline btVector3 ToBullet(const Vector3& v)
{
    return btVector3(v.x, v.y, v.z);
}
inline Vector3 FromBullet(const btVector3& v)
{
    return Vector3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBullet(const Quaternion& q)
{
    const Quaternion n = q.Normalized();
    return btQuaternion(n.x, n.y, n.z, n.w);
}
inline Quaternion FromBullet(const btQuaternion& q)
{
    return Quaternion(q.x(), q.y(), q.z(), q.w());
}
inline btTransform MakeTransform(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBullet(rotation), ToBullet(position));
}
inline bool IsFinite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace engine
