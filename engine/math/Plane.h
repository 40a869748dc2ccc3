// Infinite plane of the points p with Dot(normal, p) + distance == 0.
#pragma once

#include "engine/math/Ray.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct Plane
{
    Vector3 normal = Vector3::Up();  // unit length
    float distance = 0.0f;           // signed distance of the origin from the plane along normal

    Plane() = default;
    Plane(const Vector3& normal, float distance);                 // normal is normalised
    Plane(const Vector3& normal, const Vector3& point);           // through point
    Plane(const Vector3& a, const Vector3& b, const Vector3& c);  // normal = normalise(cross(b - a, c - a))

    float GetDistanceToPoint(const Vector3& point) const;  // signed, positive on the normal's side
    bool GetSide(const Vector3& point) const;              // true on the normal's side
    Vector3 ClosestPointOnPlane(const Vector3& point) const;
    // True when the ray meets the plane ahead of its origin; `enter` is the distance along the ray
    // (negative when the plane is behind, 0 when the ray is parallel).
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
