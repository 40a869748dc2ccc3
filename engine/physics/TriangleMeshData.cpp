#include "engine/physics/TriangleMeshData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>

#include "engine/base/Log.h"

namespace engine
{

// The vertices are read as x, y, z floats in a row.
static_assert(sizeof(Vector3) == 3 * sizeof(btScalar) && std::is_standard_layout_v<Vector3>);

std::unique_ptr<TriangleMeshData> TriangleMeshData::Build(const MeshPtr& source, const btVector3& scale,
                                                          std::string_view owner)
{
    const Mesh& mesh = *source;
    const std::string meshName = mesh.name.empty() ? std::string("(unnamed)") : mesh.name;
    if (mesh.triangles.empty() || mesh.vertices.empty())
    {
        Log::Warning("MeshCollider on '{0}': mesh '{1}' has no triangles; the collider has no shape", owner,
                     meshName);
        return nullptr;
    }
    if (mesh.triangles.size() % 3 != 0)
    {
        Log::Error(
            "MeshCollider on '{0}': mesh '{1}' has {2} indices, not a multiple of 3; the collider has no "
            "shape",
            owner, meshName, mesh.triangles.size());
        return nullptr;
    }
    const size_t vertexCount = mesh.vertices.size();
    // The largest index decides; the first bad one is looked for only to name it.
    uint32_t largest = 0;
    for (const uint32_t index : mesh.triangles)
        largest = std::max(largest, index);
    for (size_t i = 0; largest >= vertexCount && i < mesh.triangles.size(); ++i)
    {
        const uint32_t index = mesh.triangles[i];
        if (index >= vertexCount)
        {
            Log::Error(
                "MeshCollider on '{0}': mesh '{1}' index {2} at position {3} is past its {4} vertices; "
                "the collider has no shape",
                owner, meshName, index, i, vertexCount);
            return nullptr;
        }
    }
    if (vertexCount > static_cast<size_t>(INT32_MAX))
    {
        Log::Error("MeshCollider on '{0}': mesh '{1}' is too large for a collision shape", owner, meshName);
        return nullptr;
    }
    if (mesh.triangles.size() / 3 > static_cast<size_t>(MeshBvh::kMaxTriangles))
    {
        Log::Error(
            "MeshCollider on '{0}': mesh '{1}' has {2} triangles, more than a collision shape's {3}; "
            "the collider has no shape",
            owner, meshName, mesh.triangles.size() / 3, MeshBvh::kMaxTriangles);
        return nullptr;
    }

    for (const Vector3& v : mesh.vertices)
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            Log::Error("MeshCollider on '{0}': mesh '{1}' has a non-finite vertex; the collider has no shape",
                       owner, meshName);
            return nullptr;
        }
    if (mesh.indexFormat == IndexFormat::UInt16 && largest > 0xFFFFu)
        Log::Warning(
            "MeshCollider on '{0}': mesh '{1}' is 16-bit but uses vertex {2}; built with 32-bit indices",
            owner, meshName, largest);

    std::unique_ptr<TriangleMeshData> data(new TriangleMeshData());
    data->source_ = source;
    data->vertexCount_ = vertexCount;
    data->triangleCount_ = static_cast<int>(mesh.triangles.size() / 3);
    data->mirrored_ = scale.x() * scale.y() * scale.z() < 0;
    data->indices_ = mesh.triangles.data();
    // x * 1 is x for every finite float: at unit scale the mesh's floats are the scaled ones.
    if (scale == btVector3(1, 1, 1))
    {
        data->vertices_ = reinterpret_cast<const btScalar*>(mesh.vertices.data());
    }
    else
    {
        data->scaled_.resize(vertexCount * 3);
        btScalar* out = data->scaled_.data();
        const btScalar sx = scale.x(), sy = scale.y(), sz = scale.z();
        for (const Vector3& v : mesh.vertices)
        {
            out[0] = v.x * sx;
            out[1] = v.y * sy;
            out[2] = v.z * sz;
            out += 3;
        }
        data->vertices_ = data->scaled_.data();
    }

    btVector3 boundsMin, boundsMax;
    data->bvh_ = std::make_unique<MeshBvh>();
    data->bvh_->Build(data->vertices_, data->indices_, data->triangleCount_, boundsMin, boundsMax);
    data->array_ = std::make_unique<btTriangleIndexVertexArray>();
    btIndexedMesh part;
    part.m_numTriangles = data->triangleCount_;
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_vertexType = PHY_FLOAT;
    part.m_triangleIndexStride = 3 * sizeof(uint32_t);
    part.m_indexType = PHY_INTEGER;
    data->array_->addIndexedMesh(part, PHY_INTEGER);
    data->PointShapeAtArrays();
    // With the bounds given, the shape skips its six passes over the triangles to find them.
    data->array_->setPremadeAabb(boundsMin, boundsMax);
    data->shape_ = std::make_unique<btBvhTriangleMeshShape>(data->array_.get(), true, false);
    data->shape_->setOptimizedBvh(data->bvh_.get());
    return data;
}

void TriangleMeshData::PointShapeAtArrays()
{
    btIndexedMesh& part = array_->getIndexedMeshArray()[0];
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices_);
    part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices_);
}

bool TriangleMeshData::StillBorrows(const Mesh& mesh) const
{
    if (&mesh != source_.get() || mesh.triangles.data() != indices_ ||
        mesh.triangles.size() != static_cast<size_t>(triangleCount_) * 3)
        return false;
    return !scaled_.empty() || (reinterpret_cast<const btScalar*>(mesh.vertices.data()) == vertices_ &&
                                mesh.vertices.size() == vertexCount_);
}

void TriangleMeshData::Rebind(const MeshPtr& next)
{
    source_ = next;
    indices_ = next->triangles.data();
    if (scaled_.empty())
        vertices_ = reinterpret_cast<const btScalar*>(next->vertices.data());
    PointShapeAtArrays();
}

TriangleMeshData::~TriangleMeshData() = default;

void TriangleMeshData::Triangle(int t, btVector3& a, btVector3& b, btVector3& c) const
{
    const size_t base = static_cast<size_t>(t) * 3;
    btVector3* corners[3] = {&a, &b, &c};
    for (size_t k = 0; k < 3; ++k)
    {
        const size_t v = static_cast<size_t>(indices_[base + k]) * 3;
        corners[k]->setValue(vertices_[v], vertices_[v + 1], vertices_[v + 2]);
    }
}

}  // namespace engine
