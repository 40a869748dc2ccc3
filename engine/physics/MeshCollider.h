// MeshCollider: static triangle-mesh geometry (roads, terrain) whose hits report the mesh's own triangles.
#pragma once

#include "engine/core/Mesh.h"
#include "engine/physics/Collider.h"

namespace engine
{

// The triangles keep the mesh's index order, so a hit's triangle index t names mesh triangles[3t..3t+2].
// Both index formats are read; a 16-bit mesh whose indices do not fit is built with 32-bit indices and a
// warning. The shape reads the mesh's own arrays (holding the mesh alive) and is rebuilt when the mesh is
// replaced, when its Version() moves, when its vertex or index array is reallocated or resized, or when the
// object's scale changes. A mesh collider stays static even under a RigidBody: it never joins the body.
class MeshCollider final : public Collider
{
public:
    const MeshPtr& SharedMesh() const { return sharedMesh_; }
    void SetSharedMesh(MeshPtr mesh);

private:
    MeshPtr sharedMesh_;  // the collision geometry, in the object's local space (m)
};

}  // namespace engine
