// Physics: scene queries (rays, sphere and box casts, overlaps), world gravity and the layer collision
// matrix.
#pragma once

#include <limits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"

namespace engine
{

class Collider;

// Queries see every enabled collider where its transform is now, static ones moved by code included, and
// every mesh as it is now (in play and edit mode alike). They test `layerMask & (1 << layer)`
// against each collider's object layer and hit triggers unless told to ignore them. Directions are
// normalised; a zero or non-finite direction, a negative distance or a non-positive size is refused with an
// error. Equal distances go to the collider made first.
//
// Starting inside: a ray ignores every collider its origin is inside of, and triangles are one-sided, so a
// ray passes through a triangle seen from its back (the front is the side (b - a) x (c - a) points to).
// A sphere or box cast that starts overlapping a collider hits it at distance 0 with normal = -direction
// and point = the cast's origin. A shape cast moving onto a triangle from its back passes through it.
class Physics
{
public:
    static constexpr int kAllLayers = -1;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit.
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // The nearest hit on each collider the ray meets, nearest first.
    static std::vector<RaycastHit> RaycastAll(
        const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
        int layerMask = kAllLayers, QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Sweeps a sphere of `radius` centred at origin; distance is the travel of the centre.
    static bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                           float maxDistance = kInfinity, int layerMask = kAllLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Sweeps a box of half extents turned by orientation; distance is the travel of its centre.
    static bool BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                        RaycastHit& hit, const Quaternion& orientation = Quaternion::Identity(),
                        float maxDistance = kInfinity, int layerMask = kAllLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    // Colliders that overlap the shape, in creation order.
    static std::vector<Collider*> OverlapSphere(
        const Vector3& position, float radius, int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);
    static std::vector<Collider*> OverlapBox(
        const Vector3& center, const Vector3& halfExtents,
        const Quaternion& orientation = Quaternion::Identity(), int layerMask = kAllLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::Collide);

    static Vector3 Gravity();  // m/s^2, default (0, -9.81, 0)
    static void SetGravity(const Vector3& gravity);
    // Colliders on the two layers (0..31) stop, or start again, touching each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
};

}  // namespace engine
