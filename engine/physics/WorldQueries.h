// WorldQueries: rays, shape casts and overlaps against the colliders of a WorldState (see Physics for the
// rules).
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <vector>

#include "engine/physics/BulletHeaders.h"
#include "engine/physics/RaycastHit.h"

namespace engine
{

class Collider;
class ColliderState;
class WorldState;

class WorldQueries
{
public:
    struct Filter
    {
        int layerMask = -1;
        bool hitTriggers = true;
        bool skipMeshes = false;       // left to an exact test of our own
        bool plainMeshSweep = false;   // shape casts try every mesh triangle, as Bullet alone does
        bool plainSphereCast = false;  // sphere casts ask Bullet about other colliders even when none is near
        bool Accepts(const ColliderState& cs) const;
    };

    // direction is unit length; maxDistance may be infinite. Fills `nearest`, or every collider's nearest
    // hit into `all` (sorted), whichever is given.
    static bool Raycast(WorldState& state, const btVector3& origin, const btVector3& direction,
                        btScalar maxDistance, const Filter& filter, RaycastHit* nearest,
                        std::vector<RaycastHit>* all);
    static bool ShapeCast(WorldState& state, const btConvexShape& shape, const btTransform& start,
                          const btVector3& direction, btScalar maxDistance, const Filter& filter,
                          RaycastHit& hit);
    static std::vector<Collider*> Overlap(WorldState& state, btCollisionShape& shape, const btTransform& pose,
                                          const Filter& filter);

    // The objects whose broadphase boxes the ray from origin along the unit direction meets within reach,
    // as the broadphase's own ray test finds them, in another order. With `scan`, every object's box is
    // tested in turn with the same test instead of walking the broadphase's trees: a box holds its
    // objects' boxes, so an object whose box the ray meets is reached from the root.
    static void CandidatesOnRay(btCollisionWorld& world, const btVector3& origin, const btVector3& direction,
                                btScalar reach, bool scan, std::vector<const btCollisionObject*>& out);
    static constexpr int kScannedObjects = 48;  // worlds up to this many objects are scanned

private:
    // How far a query may usefully go: to where it leaves the world's bounds (plus reach), at most
    // maxDistance; negative when it never meets them.
    static btScalar Reach(const WorldState& state, const btVector3& origin, const btVector3& direction,
                          btScalar maxDistance, btScalar reach);
};

}  // namespace engine
