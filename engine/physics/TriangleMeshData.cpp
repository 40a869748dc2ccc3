/*
 * Turns a mesh and a scale into a Bullet triangle shape that reads the mesh's own arrays where it
 * can. Build rejects unusable input first, then settles which vertex floats to read, builds the
 * tree over them, and wraps both in Bullet's vertex array and shape. The shape works through raw
 * pointers, so PointShapeAtArrays must run whenever those pointers change, as Build and Rebind
 * both do. Triangle reads the same pointers, so its corners agree with what the shape collides
 * with.
 */
#include "engine/physics/TriangleMeshData.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include <emmintrin.h>

#include "engine/base/Log.h"

namespace engine
{

namespace
{
// The vertices are read as x, y, z floats in a row.
static_assert(sizeof(Vector3) == 3 * sizeof(btScalar) && std::is_standard_layout_v<Vector3>);

// Four at a time; SSE2 compares only signed integers, so the values are compared shifted by 2^31.
uint32_t LargestIndex(const std::vector<uint32_t>& indices)
{
    // Flipping the top bit keeps unsigned order under a signed compare: 0 becomes INT32_MIN and
    // 0xFFFFFFFF becomes INT32_MAX. Starting top at the bias therefore means starting at index 0,
    // which is also the result for an empty list.
    const __m128i bias = _mm_set1_epi32(INT32_MIN);
    __m128i top = bias;
    // Rounds down to a multiple of four: of 10 indices, 8 go through the lanes and the last 2
    // through the scalar loop below.
    const size_t whole = indices.size() & ~size_t(3);
    for (size_t i = 0; i < whole; i += 4)
    {
        const __m128i v = _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&indices[i])), bias);
        const __m128i above = _mm_cmpgt_epi32(v, top);
        // Picks per lane by mask, v where it is larger and the old top elsewhere.
        top = _mm_or_si128(_mm_and_si128(above, v), _mm_andnot_si128(above, top));
    }
    alignas(16) uint32_t lanes[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(lanes), _mm_xor_si128(top, bias));
    uint32_t largest = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
    for (size_t i = whole; i < indices.size(); ++i)
        largest = std::max(largest, indices[i]);
    return largest;
}

// x * 0 is a zero for every finite float and NaN for an infinity or NaN, and NaN survives the sum.
bool AllFinite(const std::vector<Vector3>& vertices)
{
    const float* f = reinterpret_cast<const float*>(vertices.data());
    const size_t count = vertices.size() * 3;
    const size_t whole = count & ~size_t(3);
    const __m128 zero = _mm_setzero_ps();
    __m128 sum = zero;
    for (size_t i = 0; i < whole; i += 4)
        sum = _mm_add_ps(sum, _mm_mul_ps(_mm_loadu_ps(f + i), zero));
    // NaN equals nothing, so one bad float clears its lane's bit; a lane holding -0 still compares
    // equal to zero.
    bool finite = _mm_movemask_ps(_mm_cmpeq_ps(sum, zero)) == 0xF;
    for (size_t i = whole; i < count; ++i)
        finite = finite && std::isfinite(f[i]);
    return finite;
}
}  // namespace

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
    const uint32_t largest = LargestIndex(mesh.triangles);
    // With 100 vertices and a largest index of 99 the condition fails at once, so a good mesh pays
    // nothing for this search.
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
    // The count is narrowed to int for Bullet further down, so it has to fit before that cast.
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

    if (!AllFinite(mesh.vertices))
    {
        Log::Error("MeshCollider on '{0}': mesh '{1}' has a non-finite vertex; the collider has no shape",
                   owner, meshName);
        return nullptr;
    }
    // Only a warning, because the indices are stored as 32-bit values whatever the format says,
    // and the range check above has already passed.
    if (mesh.indexFormat == IndexFormat::UInt16 && largest > 0xFFFFu)
        Log::Warning(
            "MeshCollider on '{0}': mesh '{1}' is 16-bit but uses vertex {2}; built with 32-bit indices",
            owner, meshName, largest);

    // The constructor is private, which std::make_unique could not call.
    std::unique_ptr<TriangleMeshData> data(new TriangleMeshData());
    data->source_ = source;
    data->vertexCount_ = vertexCount;
    data->triangleCount_ = static_cast<int>(mesh.triangles.size() / 3);
    // Two negative factors cancel: (-1, 1, 1) mirrors, while (-1, -1, 1) is a half turn and keeps
    // the winding.
    data->mirrored_ = scale.x() * scale.y() * scale.z() < 0;
    data->indices_ = mesh.triangles.data();
    // x * 1 is x for every finite float: at unit scale the mesh's floats are the scaled ones.
    if (scale == btVector3(1, 1, 1))
    {
        // scaled_ stays empty here, and StillBorrows and Rebind take that as the sign that the
        // vertices are the mesh's own.
        data->vertices_ = reinterpret_cast<const btScalar*>(mesh.vertices.data());
    }
    else
    {
        // Sized once, before its address is taken: a later resize could move the floats away from
        // under vertices_ and the shape.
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
    // Bullet reads these as signed ints; every index is below a vertex count that fits one, so
    // none turns negative.
    part.m_indexType = PHY_INTEGER;
    // Bullet stores a copy of the part, so the array addresses are set on that copy by the next
    // call, not on the local.
    data->array_->addIndexedMesh(part, PHY_INTEGER);
    data->PointShapeAtArrays();
    // With the bounds given, the shape skips its six passes over the triangles to find them.
    data->array_->setPremadeAabb(boundsMin, boundsMax);
    // The last argument stops Bullet from building a tree of its own; the one built above is
    // handed over next.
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

// Swaps the arrays without touching the tree, the counts or a scaled copy, which stay right only
// because the contents are equal. Assigning source_ may free the old mesh, so nothing may read
// through the old pointers until they are replaced below.
void TriangleMeshData::Rebind(const MeshPtr& next)
{
    source_ = next;
    indices_ = next->triangles.data();
    if (scaled_.empty())
        vertices_ = reinterpret_cast<const btScalar*>(next->vertices.data());
    PointShapeAtArrays();
}

// Members go in reverse order of declaration: the shape first, then the vertex array and tree it
// uses, and last the vertices and the mesh.
TriangleMeshData::~TriangleMeshData() = default;

// t must lie in [0, TriangleCount()); nothing checks it here. Triangle 2 reads indices_[6] to [8],
// and a vertex index of 5 there reads floats 15 to 17.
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
