// MeshFilter: holds the mesh an object shows (and that a mesh collider may share).
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"

namespace engine
{

class MeshFilter : public Component
{
public:
    const MeshPtr& SharedMesh() const { return mesh_; }
    void SetSharedMesh(MeshPtr mesh) { mesh_ = std::move(mesh); }

private:
    MeshPtr mesh_;
};

}  // namespace engine
