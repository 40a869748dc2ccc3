// Axis-aligned box in world space, kept as centre and half-size (extents).
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

struct Bounds
{
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    // Takes the full size, as the platform's constructor does; extents = size / 2.
    constexpr Bounds(const Vector3& center, const Vector3& size) : center(center), extents(size * 0.5f) {}

    Vector3 Size() const { return extents * 2.0f; }
    Vector3 Min() const { return center - extents; }
    Vector3 Max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    void Encapsulate(const Vector3& point);  // grows to include the point
    void Encapsulate(const Bounds& other);
    void Expand(float amount);  // grows the size by amount on each axis

    bool Contains(const Vector3& point) const;   // faces count as inside
    bool Intersects(const Bounds& other) const;  // touching counts as overlap
};

// Exact comparison of centre and extents.
bool operator==(const Bounds& a, const Bounds& b);

}  // namespace engine
