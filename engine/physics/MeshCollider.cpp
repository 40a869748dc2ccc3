#include "engine/physics/MeshCollider.h"

namespace engine
{

void MeshCollider::SetSharedMesh(MeshPtr mesh)
{
    MeshPtr previous = std::move(sharedMesh_);
    sharedMesh_ = std::move(mesh);
    // Painting gives the collider a copy that differs only in colour: its tree need not be built again.
    if (previous && sharedMesh_ && previous != sharedMesh_ && KeepShapeForCopyOf(*previous))
        return;
    GeometryChanged();
}

}  // namespace engine
