// MeshBvh: the quantized tree behind a mesh collider's Bullet shape, built by us in one Morton-ordered pass.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/physics/BulletHeaders.h"

namespace engine
{

// Bullet's own build re-measures every range at every level (~1 us per triangle); this one sorts the
// triangles' centres along a Morton curve once and emits the same node layout (depth-first, escape
// indices, one triangle per leaf), so all of Bullet's traversals walk it unchanged. Leaves carry the
// triangle's own index (part 0): hits name the mesh's triangles.
class MeshBvh final : public btOptimizedBvh
{
public:
    // Bullet's leaves keep the triangle index in 21 bits.
    static constexpr int kMaxTriangles = 1 << (31 - MAX_NUM_PARTS_IN_BITS);

    // vertices: x, y, z per vertex; indices: three per triangle, all valid; 1 <= triangleCount <=
    // kMaxTriangles. Gives the box around the triangles.
    void Build(const btScalar* vertices, const uint32_t* indices, int triangleCount, btVector3& boundsMin,
               btVector3& boundsMax);

    ~MeshBvh() override;

private:
    struct FreeNodes
    {
        void operator()(btQuantizedBvhNode* nodes) const;
    };

    // The tree's nodes, lent to Bullet's array: its own allocator would clear them first, a pass over
    // megabytes that every node is written over anyway.
    std::unique_ptr<btQuantizedBvhNode, FreeNodes> nodes_;
};

}  // namespace engine
