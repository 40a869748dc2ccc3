// TriangleMeshData: a mesh collider's view of its mesh's geometry (in the mesh's triangle order) and its BVH.
// Internal to engine/physics: it includes Bullet, which nothing outside this folder may.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/physics/BulletHeaders.h"
#include "engine/physics/MeshBvh.h"
#include "engine/physics/TreeWalk.h"

namespace engine
{

// The shape reads the mesh's own index array, and its vertex array too at unit scale (a scaled collider
// keeps a scaled copy): a level's ground is not held twice. It keeps the mesh alive, and the world asks
// StillBorrows before every step and query, so an array the game reallocated or shrank is rebuilt from
// instead of read. The tree's leaves hold the triangles' own indices, so a hit's triangle index is the
// mesh's triangle number.
class TriangleMeshData
{
public:
    // nullptr, with the reason logged for `owner`, when the mesh cannot make a shape.
    static std::unique_ptr<TriangleMeshData> Build(const MeshPtr& mesh, const btVector3& scale,
                                                   std::string_view owner);
    ~TriangleMeshData();

    btBvhTriangleMeshShape& Shape() { return *shape_; }
    int TriangleCount() const { return triangleCount_; }
    // Corners of triangle t in the collider's local space (scaled), in index order.
    void Triangle(int t, btVector3& a, btVector3& b, btVector3& c) const;
    // A negative scale mirrors the mesh, which turns its front faces round.
    bool Mirrored() const { return mirrored_; }
    // Calls visit(corners, t) with the corners of every triangle t whose tree leaf the segment from `from`
    // to `to` (local space), swept by the box [boxMin, boxMax], reaches, in the tree's order (WalkTree).
    template <class Visit>
    void WalkTriangles(const btVector3& from, const btVector3& to, const btVector3& boxMin,
                       const btVector3& boxMax, Visit&& visit) const
    {
        WalkTree(*shape_->getOptimizedBvh(), from, to, boxMin, boxMax,
                 [&](int t)
                 {
                     btVector3 corners[3];
                     Triangle(t, corners[0], corners[1], corners[2]);
                     visit(corners, t);
                 });
    }

    // True while `mesh` is the one read and its arrays are still where, and as long as, they were.
    bool StillBorrows(const Mesh& mesh) const
    {
        return &mesh == source_.get() && mesh.triangles.data() == indices_ &&
               mesh.triangles.size() == static_cast<size_t>(triangleCount_) * 3 &&
               (!scaled_.empty() || (static_cast<const void*>(mesh.vertices.data()) == vertices_ &&
                                     mesh.vertices.size() == vertexCount_));
    }
    // Reads `next` from now on: the caller has checked that its vertices and indices hold the same bytes.
    void Rebind(const MeshPtr& next);

private:
    TriangleMeshData() = default;
    void PointShapeAtArrays();

    std::shared_ptr<const Mesh> source_;  // kept alive while its arrays are read
    std::vector<btScalar> scaled_;        // x, y, z per vertex; empty at unit scale
    const btScalar* vertices_ = nullptr;  // x, y, z per vertex: scaled_ or the mesh's own
    const uint32_t* indices_ = nullptr;   // the mesh's own, three per triangle
    size_t vertexCount_ = 0;
    bool mirrored_ = false;
    int triangleCount_ = 0;
    std::unique_ptr<MeshBvh> bvh_;  // outlives the shape, which only borrows it
    std::unique_ptr<btTriangleIndexVertexArray> array_;
    std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
