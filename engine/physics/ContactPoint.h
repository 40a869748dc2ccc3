// ContactPoint: one point of a collision contact, seen from the collider that receives the callback.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

class Collider;

struct ContactPoint
{
    Vector3 point;                     // world position, midway between the two surfaces (m)
    Vector3 normal;                    // unit world normal pointing from the other collider towards this one
    float separation = 0.0f;           // distance between the surfaces, negative when penetrating (m)
    Collider* thisCollider = nullptr;  // valid during the callback
    Collider* otherCollider = nullptr;
};

}  // namespace engine
