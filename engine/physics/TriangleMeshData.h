// TriangleMeshData: a mesh collider's own copy of the geometry (scaled, in the mesh's triangle order) and its
// BVH.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/MeshBvh.h"

namespace engine
{

// The copy keeps the shape valid while the game edits its mesh; the tree's leaves hold the triangles' own
// indices, so a hit's triangle index is the mesh's triangle number.
class TriangleMeshData
{
public:
    // nullptr, with the reason logged for `owner`, when the mesh cannot make a shape.
    static std::unique_ptr<TriangleMeshData> Build(const Mesh& mesh, const btVector3& scale,
                                                   std::string_view owner);
    ~TriangleMeshData();

    btBvhTriangleMeshShape& Shape() { return *shape_; }
    int TriangleCount() const { return triangleCount_; }
    // Corners of triangle t in the collider's local space (scaled), in index order.
    void Triangle(int t, btVector3& a, btVector3& b, btVector3& c) const;
    // A negative scale mirrors the mesh, which turns its front faces round.
    bool Mirrored() const { return mirrored_; }

private:
    TriangleMeshData() = default;
    uint32_t Index(size_t i) const { return use16_ ? indices16_[i] : static_cast<uint32_t>(indices32_[i]); }

    std::vector<btScalar> vertices_;  // x, y, z per vertex
    std::vector<uint16_t> indices16_;
    std::vector<int32_t> indices32_;
    bool use16_ = false;
    bool mirrored_ = false;
    int triangleCount_ = 0;
    std::unique_ptr<MeshBvh> bvh_;  // outlives the shape, which only borrows it
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
