// Half-line from an origin along a unit direction, for casts and picking.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

struct Ray
{
    Vector3 origin;
    Vector3 direction = Vector3::Forward();  // always normalised (zero if constructed from a degenerate one)

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction);

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
