/*
 * Checks a new centre or radius before storing it: a value that is not finite, or a negative
 * radius, is logged and the old one stays. GeometryChanged runs after the store.
 */
#include "engine/physics/SphereCollider.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine
{

void SphereCollider::SetCenter(const Vector3& center)
{
    if (!IsFinite(center))
    {
        Log::Error("SphereCollider on '{0}': center is not finite; kept", Name());
        return;
    }
    center_ = center;
    GeometryChanged();
}

void SphereCollider::SetRadius(float radius)
{
    if (!std::isfinite(radius) || radius < 0.0f)
    {
        Log::Error("SphereCollider on '{0}': radius {1} must be zero or more; kept", Name(), radius);
        return;
    }
    radius_ = radius;
    GeometryChanged();
}

}  // namespace engine
