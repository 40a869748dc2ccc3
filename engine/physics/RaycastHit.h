// RaycastHit: the result of a ray, sphere or box cast against one collider.
#pragma once

#include "engine/math/Vector3.h"

namespace engine
{

class Collider;
class RigidBody;

struct RaycastHit
{
    Vector3 point;          // world position of the hit on the collider's surface (m)
    Vector3 normal;         // unit world surface normal at the hit
    float distance = 0.0f;  // travel along the direction from the origin (shape casts: of the centre) (m)
    Collider* collider = nullptr;    // valid until the collider is destroyed
    RigidBody* rigidbody = nullptr;  // the collider's attached body, nullptr when static
    int triangleIndex = -1;          // mesh colliders: triangle t spans mesh triangles[3t..3t+2]; else -1
    Vector3 barycentricCoordinate;   // mesh colliders: weights of triangles[3t], [3t+1], [3t+2]; else zero
};

}  // namespace engine
