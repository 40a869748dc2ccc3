#include "engine/physics/MeshCollider.h"

namespace engine
{

void MeshCollider::SetSharedMesh(MeshPtr mesh)
{
    sharedMesh_ = std::move(mesh);
    GeometryChanged();
}

}  // namespace engine
