/*
 * Puts argument checks and type conversion in front of the physics world's queries and settings. A
 * query first runs the checks in the anonymous namespace, which log an error naming the query when
 * they refuse a value. It then converts engine vectors to Bullet ones, packs the layer mask and
 * trigger choice into a filter and hands everything to WorldQueries together with State(). A
 * refused query ends before that, with false or an empty list. Gravity and the layer matrix bypass
 * WorldQueries and are read and written on the WorldState itself.
 */
#include "engine/physics/Physics.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/WorldQueries.h"
#include "engine/physics/WorldState.h"

namespace engine
{

namespace
{
// Looked up on each call; the first call creates the world, since PhysicsWorld::Instance() makes
// it on first use.
WorldState& State()
{
    return PhysicsWorld::Instance().State();
}

WorldQueries::Filter MakeFilter(int layerMask, QueryTriggerInteraction triggers)
{
    // The second member says whether triggers count as hits. The mask goes through unchanged:
    // kAllLayers is -1, all bits set, so layers 0 to 31 all pass.
    return {layerMask, triggers == QueryTriggerInteraction::Collide};
}

// The unit direction, or false with the reason logged.
bool CheckCast(const char* query, const Vector3& origin, const Vector3& direction, float maxDistance,
               btVector3& unit)
{
    if (!IsFinite(origin))
    {
        Log::Error("Physics.{0}: the origin is not finite; no hit", query);
        return false;
    }
    // A non-finite direction is swapped for zero before normalising, so the one test below catches
    // it together with a zero direction. (0, 0, 5) becomes (0, 0, 1), which keeps hit distances in
    // metres whatever length the caller passed.
    const Vector3 normalized = IsFinite(direction) ? direction.Normalized() : Vector3::Zero();
    if (normalized.SqrMagnitude() == 0.0f)
    {
        Log::Error("Physics.{0}: the direction is zero or not finite; no hit", query);
        return false;
    }
    // NaN needs its own test because NaN < 0 is false. Zero and infinity both pass, and infinity
    // is the default distance.
    if (std::isnan(maxDistance) || maxDistance < 0.0f)
    {
        Log::Error("Physics.{0}: maxDistance {1} is negative or not a number; no hit", query, maxDistance);
        return false;
    }
    // Written last, so after a false return the caller's vector has not been set and must not be
    // read.
    unit = ToBullet(normalized);
    return true;
}

bool CheckSize(const char* query, const Vector3& halfExtents)
{
    // One flat axis is enough to refuse the box: (1, 0, 1) fails on y.
    if (!IsFinite(halfExtents) || !(halfExtents.x > 0.0f) || !(halfExtents.y > 0.0f) ||
        !(halfExtents.z > 0.0f))
    {
        Log::Error("Physics.{0}: half extents ({1}, {2}, {3}) must be positive", query, halfExtents.x,
                   halfExtents.y, halfExtents.z);
        return false;
    }
    return true;
}

bool CheckRadius(const char* query, float radius)
{
    // Zero is refused as well as negatives; infinity is greater than zero, so isfinite has to stop
    // it.
    if (!std::isfinite(radius) || !(radius > 0.0f))
    {
        Log::Error("Physics.{0}: radius {1} must be positive", query, radius);
        return false;
    }
    return true;
}

bool CheckLayer(const char* query, int layer)
{
    // A layer is a bit position in the 32-bit layer mask, hence 31 as the last one.
    if (layer < 0 || layer > 31)
    {
        Log::Error("Physics.{0}: layer {1} is outside 0..31", query, layer);
        return false;
    }
    return true;
}
}  // namespace

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit, float maxDistance,
                      int layerMask, QueryTriggerInteraction triggers)
{
    btVector3 unit;
    if (!CheckCast("Raycast", origin, direction, maxDistance, unit))
        return false;
    // Passing &hit and no list asks for the nearest hit; RaycastAll passes the opposite pair to
    // the same function.
    return WorldQueries::Raycast(State(), ToBullet(origin), unit, maxDistance,
                                 MakeFilter(layerMask, triggers), &hit, nullptr);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    // Takes the details this overload does not return; the search and its checks are those of the
    // overload above.
    RaycastHit hit;
    return Raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Vector3& origin, const Vector3& direction,
                                            float maxDistance, int layerMask,
                                            QueryTriggerInteraction triggers)
{
    // Stays empty when the cast is refused, so only the logged error tells that case from a miss.
    std::vector<RaycastHit> hits;
    btVector3 unit;
    if (CheckCast("RaycastAll", origin, direction, maxDistance, unit))
        WorldQueries::Raycast(State(), ToBullet(origin), unit, maxDistance, MakeFilter(layerMask, triggers),
                              nullptr, &hits);
    return hits;
}

bool Physics::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                         float maxDistance, int layerMask, QueryTriggerInteraction triggers)
{
    btVector3 unit;
    if (!CheckCast("SphereCast", origin, direction, maxDistance, unit) || !CheckRadius("SphereCast", radius))
        return false;
    // Needed only for the length of this call. A sphere is the same however it is turned, so the
    // identity rotation will do.
    const btSphereShape sphere(radius);
    return WorldQueries::ShapeCast(State(), sphere,
                                   btTransform(btQuaternion::getIdentity(), ToBullet(origin)), unit,
                                   maxDistance, MakeFilter(layerMask, triggers), hit);
}

bool Physics::BoxCast(const Vector3& center, const Vector3& halfExtents, const Vector3& direction,
                      RaycastHit& hit, const Quaternion& orientation, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers)
{
    btVector3 unit;
    if (!CheckCast("BoxCast", center, direction, maxDistance, unit) || !CheckSize("BoxCast", halfExtents))
        return false;
    // btBoxShape takes half extents too, so the value goes in unscaled: (0.5, 1, 2) sweeps a box
    // of 1 x 2 x 4 m.
    const btBoxShape box(ToBullet(halfExtents));
    return WorldQueries::ShapeCast(State(), box, MakeTransform(center, orientation), unit, maxDistance,
                                   MakeFilter(layerMask, triggers), hit);
}

std::vector<Collider*> Physics::OverlapSphere(const Vector3& position, float radius, int layerMask,
                                              QueryTriggerInteraction triggers)
{
    if (!IsFinite(position) || !CheckRadius("OverlapSphere", radius))
        return {};
    btSphereShape sphere(radius);
    return WorldQueries::Overlap(State(), sphere,
                                 btTransform(btQuaternion::getIdentity(), ToBullet(position)),
                                 MakeFilter(layerMask, triggers));
}

std::vector<Collider*> Physics::OverlapBox(const Vector3& center, const Vector3& halfExtents,
                                           const Quaternion& orientation, int layerMask,
                                           QueryTriggerInteraction triggers)
{
    if (!IsFinite(center) || !CheckSize("OverlapBox", halfExtents))
        return {};
    btBoxShape box(ToBullet(halfExtents));
    return WorldQueries::Overlap(State(), box, MakeTransform(center, orientation),
                                 MakeFilter(layerMask, triggers));
}

Vector3 Physics::Gravity()
{
    return State().Gravity();
}

void Physics::SetGravity(const Vector3& gravity)
{
    // A non-finite gravity would spread into the velocities of the bodies it pulls, so the old
    // value stays.
    if (!IsFinite(gravity))
    {
        Log::Error("Physics.SetGravity: gravity ({0}, {1}, {2}) is not finite; kept", gravity.x, gravity.y,
                   gravity.z);
        return;
    }
    State().SetGravity(gravity);
}

void Physics::IgnoreLayerCollision(int layer1, int layer2, bool ignore)
{
    if (!CheckLayer("IgnoreLayerCollision", layer1) || !CheckLayer("IgnoreLayerCollision", layer2))
        return;
    // The world stores the opposite sense, whether two layers collide, so the flag is inverted
    // here and back again in GetIgnoreLayerCollision: ignore = true stores collide = false.
    State().SetLayersCollide(layer1, layer2, !ignore);
}

bool Physics::GetIgnoreLayerCollision(int layer1, int layer2)
{
    // An invalid layer answers false, the same as a pair that is not ignored.
    if (!CheckLayer("GetIgnoreLayerCollision", layer1) || !CheckLayer("GetIgnoreLayerCollision", layer2))
        return false;
    return !State().LayersCollide(layer1, layer2);
}

}  // namespace engine
