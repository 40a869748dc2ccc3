// SplineMeshPainter: paints material weights into the road mesh's vertex colours under its paint points
// (the wheels) while the car moves. A mesh that others share is copied per collider, so the shared source
// stays clean; one held only by its collider is painted in place. Painting lasts for the scene and is never
// saved.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Mesh.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{
template <class T>
class TypeBuilder;
class MeshCollider;
class RigidBody;
class Transform;
}  // namespace engine

namespace levels::RoadBuilder
{

class SplineMeshPainter : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<SplineMeshPainter>& t);

    std::vector<engine::Ref<engine::Transform>> paintPoints;  // points painted from (the wheels)
    float brushRadius =
        1.0f;  // brush reach around the hit, in the collider's local units (m); 0 or less paints nothing
    float brushStrength = 0.1f;                   // weight added per pass at the brush centre, 0.01-1
    int paintMaterialIndex = 2;                   // channel raised: 1 R, 2 G, 3 B, 4 A; others paint nothing
    int eraseMaterialIndex = 1;                   // channel lowered first: 1-4; others erase nothing
    bool addMode = false;                         // true: paint over without erasing
    float minSpeed = 1.0f;                        // car speed below which nothing is painted (m/s)
    engine::Ref<engine::RigidBody> carRigidbody;  // speed source; none = always fast enough
    int updateEveryNFrames = 2;                   // paint on every Nth frame; 1 or less: every frame
    int groundLayer = -1;                         // layer mask the ray may hit
    float rayDistance = 2.0f;                     // reach of the ray below the point (m)

    void PaintAt(const engine::Vector3& worldPosition);
    // The painted copy of the collider's mesh, made on first use and again whenever the collider has been
    // given another mesh (a streaming rebuild); nullptr when the collider has no mesh.
    engine::MeshPtr GetModifiableMesh(engine::MeshCollider& collider);
    void ResetAllPainting();  // every painted copy back to zero weights

    int frameCounter = 0;

protected:
    void OnUpdate() override;

private:
    // The vertices of a painted mesh, read once and bucketed by horizontal (local XZ) cell so a brush
    // tests only the vertices near it; only the two coordinates the brush measures are kept, in one array
    // ordered by cell. Colours are painted in place: the mesh is ours alone, and copying the whole array
    // back on every pass would cost more than the painting.
    struct VertexCache
    {
        struct Point
        {
            uint32_t index;
            float x, z;
        };
        struct Cell
        {
            uint64_t key;         // CellKey of the cell
            uint32_t begin, end;  // its run of points
        };
        std::vector<Point> points;  // grouped by cell, in vertex order within one
        std::vector<Cell> cells;    // by key
        std::span<const Cell> Between(uint64_t first, uint64_t last) const;  // the cells keyed first..last
    };
    struct PaintedMesh
    {
        engine::Ref<engine::MeshCollider> collider;
        engine::MeshPtr copy;  // held here, so it outlives any swap by its collider
        // Built on the first paint and dropped with the copy: a cache keyed by the copy's address would
        // outlive it and be read for the next mesh given the same memory.
        VertexCache vertices;
        bool bucketed = false;
    };
    PaintedMesh* EntryFor(engine::MeshCollider& collider);
    static const VertexCache& VerticesOf(PaintedMesh& entry);

    std::vector<PaintedMesh> modifiedMeshes;
};

}  // namespace levels::RoadBuilder
