// BvhHash: a fingerprint of the tree MeshBvh builds, for tests that pin its exact nodes.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/physics/MeshBvh.h"

namespace physicstest
{

// FNV-1a over every node and the bounds, built from x, y, z floats and three indices per triangle: any
// change of order, box or escape index changes it.
inline uint64_t BvhHash(const std::vector<float>& vertices, const std::vector<uint32_t>& indices)
{
    engine::MeshBvh bvh;
    btVector3 lo, hi;
    const int triangles = static_cast<int>(indices.size() / 3);
    bvh.Build(vertices.data(), indices.data(), triangles, lo, hi);
    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const void* data, size_t size)
    {
        const auto* bytes = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < size; ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    const QuantizedNodeArray& nodes = bvh.getQuantizedNodeArray();
    if (nodes.size() != 2 * triangles - 1)
        return 0;
    for (int n = 0; n < nodes.size(); ++n)
    {
        const btQuantizedBvhNode& node = nodes[n];
        mix(node.m_quantizedAabbMin, sizeof(node.m_quantizedAabbMin));
        mix(node.m_quantizedAabbMax, sizeof(node.m_quantizedAabbMax));
        mix(&node.m_escapeIndexOrTriangleIndex, sizeof(node.m_escapeIndexOrTriangleIndex));
    }
    const float bounds[6] = {lo.x(), lo.y(), lo.z(), hi.x(), hi.y(), hi.z()};
    mix(bounds, sizeof(bounds));
    return hash;
}

}  // namespace physicstest
