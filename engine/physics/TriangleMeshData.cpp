#include "engine/physics/TriangleMeshData.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/base/Log.h"

namespace engine
{

std::unique_ptr<TriangleMeshData> TriangleMeshData::Build(const Mesh& mesh, const btVector3& scale,
                                                          std::string_view owner)
{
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

    std::unique_ptr<TriangleMeshData> data(new TriangleMeshData());
    data->vertices_.resize(vertexCount * 3);
    btScalar* out = data->vertices_.data();
    const btScalar sx = scale.x(), sy = scale.y(), sz = scale.z();
    for (const Vector3& v : mesh.vertices)
    {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
        {
            Log::Error("MeshCollider on '{0}': mesh '{1}' has a non-finite vertex; the collider has no shape",
                       owner, meshName);
            return nullptr;
        }
        out[0] = v.x * sx;
        out[1] = v.y * sy;
        out[2] = v.z * sz;
        out += 3;
    }
    data->mirrored_ = scale.x() * scale.y() * scale.z() < 0;

    data->use16_ = mesh.indexFormat == IndexFormat::UInt16;
    if (data->use16_ && largest > 0xFFFFu)
    {
        Log::Warning(
            "MeshCollider on '{0}': mesh '{1}' is 16-bit but uses vertex {2}; built with 32-bit indices",
            owner, meshName, largest);
        data->use16_ = false;
    }
    if (data->use16_)
        data->indices16_.assign(mesh.triangles.begin(), mesh.triangles.end());
    else
        data->indices32_.assign(mesh.triangles.begin(), mesh.triangles.end());
    data->triangleCount_ = static_cast<int>(mesh.triangles.size() / 3);

    btIndexedMesh part;
    part.m_numTriangles = data->triangleCount_;
    part.m_numVertices = static_cast<int>(vertexCount);
    part.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices_.data());
    part.m_vertexStride = 3 * sizeof(btScalar);
    part.m_vertexType = PHY_FLOAT;
    if (data->use16_)
    {
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices16_.data());
        part.m_triangleIndexStride = 3 * sizeof(uint16_t);
        part.m_indexType = PHY_SHORT;
    }
    else
    {
        part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices32_.data());
        part.m_triangleIndexStride = 3 * sizeof(int32_t);
        part.m_indexType = PHY_INTEGER;
    }
    btVector3 boundsMin, boundsMax;
    data->bvh_ = std::make_unique<MeshBvh>();
    if (data->use16_)
        data->bvh_->Build(data->vertices_.data(), data->indices16_.data(), data->triangleCount_, boundsMin,
                          boundsMax);
    else
        data->bvh_->Build(data->vertices_.data(), data->indices32_.data(), data->triangleCount_, boundsMin,
                          boundsMax);
    data->array_ = std::make_unique<btTriangleIndexVertexArray>();
    data->array_->addIndexedMesh(part, part.m_indexType);
    // With the bounds given, the shape skips its six passes over the triangles to find them.
    data->array_->setPremadeAabb(boundsMin, boundsMax);
    data->shape_ = std::make_unique<btBvhTriangleMeshShape>(data->array_.get(), true, false);
    data->shape_->setOptimizedBvh(data->bvh_.get());
    return data;
}

TriangleMeshData::~TriangleMeshData() = default;

void TriangleMeshData::Triangle(int t, btVector3& a, btVector3& b, btVector3& c) const
{
    const size_t base = static_cast<size_t>(t) * 3;
    btVector3* corners[3] = {&a, &b, &c};
    for (size_t k = 0; k < 3; ++k)
    {
        const size_t v = static_cast<size_t>(Index(base + k)) * 3;
        corners[k]->setValue(vertices_[v], vertices_[v + 1], vertices_[v + 2]);
    }
}

}  // namespace engine
