/*
 * Setters for the capsule's shape values. Each tests its argument first: a bad one is logged and
 * leaves the capsule as it was, a good one is stored and handed to GeometryChanged, which rebuilds
 * the shape if the collider is in the world.
 */
#include "engine/physics/CapsuleCollider.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"

namespace engine
{

void CapsuleCollider::SetCenter(const Vector3& center)
{
    if (!IsFinite(center))
    {
        Log::Error("CapsuleCollider on '{0}': center is not finite; kept", Name());
        return;
    }
    center_ = center;
    GeometryChanged();
}

void CapsuleCollider::SetRadius(float radius)
{
    if (!std::isfinite(radius) || radius < 0.0f)
    {
        Log::Error("CapsuleCollider on '{0}': radius {1} must be zero or more; kept", Name(), radius);
        return;
    }
    radius_ = radius;
    GeometryChanged();
}

// A height below twice the radius is accepted here; BuildShape then clamps the cylinder part to
// zero, which leaves a sphere.
void CapsuleCollider::SetHeight(float height)
{
    if (!std::isfinite(height) || height < 0.0f)
    {
        Log::Error("CapsuleCollider on '{0}': height {1} must be zero or more; kept", Name(), height);
        return;
    }
    height_ = height;
    GeometryChanged();
}

void CapsuleCollider::SetDirection(int direction)
{
    if (direction < 0 || direction > 2)
    {
        Log::Error("CapsuleCollider on '{0}': direction {1} is not 0 (X), 1 (Y) or 2 (Z); kept", Name(),
                   direction);
        return;
    }
    direction_ = direction;
    GeometryChanged();
}

}  // namespace engine
