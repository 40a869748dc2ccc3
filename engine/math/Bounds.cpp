/*
 * Grows and tests an axis-aligned box stored as a center and half sizes. Encapsulate works on the
 * corners and lets SetMinMax turn them back into the stored form. The tests are inclusive, so
 * touching counts as contained or intersecting.
 */
#include "engine/math/Bounds.h"

namespace engine
{

void Bounds::SetMinMax(const Vector3& min, const Vector3& max)
{
    // Corners (0, 0, 0) and (4, 2, 2) give extents (2, 1, 1). If min exceeds max on an axis, that
    // extent turns negative.
    extents = (max - min) * 0.5f;
    center = min + extents;
}

void Bounds::Encapsulate(const Vector3& point)
{
    SetMinMax(Vector3::Min(Min(), point), Vector3::Max(Max(), point));
}

void Bounds::Encapsulate(const Bounds& other)
{
    // Two opposite corners are enough because both boxes are axis-aligned.
    Encapsulate(other.Min());
    Encapsulate(other.Max());
}

void Bounds::Expand(float amount)
{
    // The amount is added to the full size: 2 moves each face out by 1.
    const float half = amount * 0.5f;
    extents += Vector3(half, half, half);
}

bool Bounds::Contains(const Vector3& point) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

bool Bounds::Intersects(const Bounds& other) const
{
    const Vector3 lo = Min();
    const Vector3 hi = Max();
    const Vector3 otherLo = other.Min();
    const Vector3 otherHi = other.Max();
    // A gap on one axis is enough to keep the boxes apart.
    return lo.x <= otherHi.x && hi.x >= otherLo.x && lo.y <= otherHi.y && hi.y >= otherLo.y &&
           lo.z <= otherHi.z && hi.z >= otherLo.z;
}

bool operator==(const Bounds& a, const Bounds& b)
{
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z &&
           a.extents.x == b.extents.x && a.extents.y == b.extents.y && a.extents.z == b.extents.z;
}

}  // namespace engine
