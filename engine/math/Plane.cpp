/*
 * Answers distance, side, projection and ray queries through one signed distance, which relies on
 * the normal having unit length.
 */
#include "engine/math/Plane.h"

#include <cmath>

namespace engine
{

// The distance is kept as given: normal (0, 2, 0) with distance -4 means y = 4.
Plane::Plane(const Vector3& normal, float distance) : normal(normal.Normalized()), distance(distance) {}

Plane::Plane(const Vector3& normal, const Vector3& point)
    : normal(normal.Normalized()), distance(-Vector3::Dot(this->normal, point))
{
}

Plane::Plane(const Vector3& a, const Vector3& b, const Vector3& c)
    : normal(Vector3::Cross(b - a, c - a).Normalized()), distance(-Vector3::Dot(normal, a))
{
}

float Plane::GetDistanceToPoint(const Vector3& point) const
{
    return Vector3::Dot(normal, point) + distance;
}

bool Plane::GetSide(const Vector3& point) const
{
    return GetDistanceToPoint(point) > 0.0f;
}

Vector3 Plane::ClosestPointOnPlane(const Vector3& point) const
{
    return point - normal * GetDistanceToPoint(point);
}

bool Plane::Raycast(const Ray& ray, float& enter) const
{
    const float along = Vector3::Dot(ray.direction, normal);
    const float toPlane = -Vector3::Dot(ray.origin, normal) - distance;
    // Parallel within float noise: no meeting point worth reporting.
    if (std::fabs(along) < 1e-6f)
    {
        enter = 0.0f;
        return false;
    }
    // From height 5 straight down onto y = 0, this is -5 / -1 = 5. An origin on the plane gives 0,
    // hence false.
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace engine
