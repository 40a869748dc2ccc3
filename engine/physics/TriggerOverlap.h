// TriggerOverlap: whether a trigger's box, sphere or capsule overlaps a triangle mesh, tested exactly and
// stopping at the first triangle that does, and the pair algorithm that keeps a trigger pair's manifold to
// that answer instead of generating contacts against every triangle.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include "engine/physics/BulletHeaders.h"

namespace engine
{

class TriangleMeshData;

// A convex shape placed in a mesh's local space, as the library's contact test sees it: a box is its core
// grown by its margin on every side, edges and corners rounded; a sphere its radius; a capsule its radius
// round its core segment. Touching counts as overlapping, to within a micrometre.
struct ConvexVolume
{
    enum class Kind
    {
        Box,
        Sphere,
        Capsule,
    };

    // False for a shape it cannot describe.
    static bool FromShape(const btCollisionShape& shape, const btTransform& poseInMesh, ConvexVolume& out);

    // A box round the volume, a little larger than it so that no touching triangle falls outside.
    void Bounds(btVector3& min, btVector3& max) const;
    bool Overlaps(const btVector3& a, const btVector3& b, const btVector3& c) const;

    Kind kind = Kind::Box;
    btVector3 center{0, 0, 0};
    btMatrix3x3 axes = btMatrix3x3::getIdentity();  // box: its local axes as columns
    btVector3 half{0, 0, 0};                        // box: half extents of its core (m)
    btScalar rounding = 0;  // box: how far its faces stand out from the core, edges and corners rounded (m)
    btVector3 spine{0, 0, 0};  // capsule: from the centre to one end of its core segment (m)
    btScalar radius = 0;       // sphere and capsule (m)
};

// The triangle of `mesh` that `volume` overlaps: `hint` when it still does, else the first in the tree's
// order; -1 when none does.
int FirstOverlap(const TriangleMeshData& mesh, const ConvexVolume& volume, int hint = -1);

// For a trigger pair of a convex object and a mesh object, each a collider's own: the manifold holds one
// point at distance 0 while they overlap (naming the overlapping triangle on the mesh's side) and none
// while they do not. A pair that stops being a trigger pair, or whose shape the test cannot describe, runs
// the library's contact generation as before.
class TriggerMeshAlgorithm final : public btConvexConcaveCollisionAlgorithm
{
public:
    TriggerMeshAlgorithm(const btCollisionAlgorithmConstructionInfo& ci,
                         const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                         bool swapped);

    void processCollision(const btCollisionObjectWrapper* body0, const btCollisionObjectWrapper* body1,
                          const btDispatcherInfo& dispatchInfo, btManifoldResult* resultOut) override;

private:
    btPersistentManifold* manifold_ = nullptr;
    bool swapped_ = false;     // the mesh is body 0
    bool overlapRun_ = false;  // the manifold holds this algorithm's point, not the library's
    int witness_ = -1;         // the triangle that overlapped last, tried first
};

}  // namespace engine
