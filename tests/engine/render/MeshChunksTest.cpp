#include "engine/render/MeshChunks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <vector>

using namespace engine;

namespace
{

struct Grid
{
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

// n x n quads over 0..n on x and z, two triangles each, rows along x.
Grid MakeGrid(int n)
{
    Grid grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            grid.vertices.push_back(
                {static_cast<float>(i), 0.1f * static_cast<float>((i + j) % 3), static_cast<float>(j)});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const auto a = static_cast<uint32_t>(j * (n + 1) + i);
            const auto b = a + static_cast<uint32_t>(n + 1);
            grid.indices.insert(grid.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return grid;
}

using Triangle = std::array<uint32_t, 3>;

std::map<Triangle, int> Positions(const std::vector<uint32_t>& indices)
{
    std::map<Triangle, int> at;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        at[{indices[t], indices[t + 1], indices[t + 2]}] = static_cast<int>(t / 3);
    return at;
}

TEST(MeshChunksTest, BoundsCoverOnlyTheVerticesTheIndicesUse)
{
    const std::vector<Vector3> vertices = {{0, 0, 0}, {2, 1, 0}, {0, 3, -4}, {100, 100, 100}};
    const std::vector<uint32_t> indices = {0, 1, 2};
    const Bounds bounds = MeshChunks::BoundsOf(vertices, indices, 0, 3);
    EXPECT_EQ(bounds.Min(), Vector3(0, 0, -4));
    EXPECT_EQ(bounds.Max(), Vector3(2, 3, 0));
    EXPECT_EQ(MeshChunks::BoundsOf(vertices, indices, 0, 0), Bounds());
}

TEST(MeshChunksTest, ASmallMeshStaysOneChunkInItsOwnOrder)
{
    Grid grid = MakeGrid(10);  // 200 triangles
    const std::vector<uint32_t> before = grid.indices;
    const std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, grid.indices);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(grid.indices, before);
    EXPECT_EQ(chunks[0].first, 0u);
    EXPECT_EQ(chunks[0].count, before.size());
    EXPECT_EQ(chunks[0].bounds.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(chunks[0].bounds.Max(), Vector3(10, 0.2f, 10));
}

TEST(MeshChunksTest, ALargeMeshSplitsIntoCompactRunsHoldingEveryTriangleOnce)
{
    Grid grid = MakeGrid(100);  // 20,000 triangles
    const std::map<Triangle, int> original = Positions(grid.indices);
    std::vector<uint32_t> indices = grid.indices;
    indices.push_back(7);  // a stray index that is no triangle stays last, in no chunk
    const std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, indices);
    ASSERT_GT(chunks.size(), 10u);
    ASSERT_EQ(indices.size(), grid.indices.size() + 1);
    EXPECT_EQ(indices.back(), 7u);
    indices.pop_back();

    // Same triangles with the same winding, each once.
    const std::map<Triangle, int> reordered = Positions(indices);
    ASSERT_EQ(reordered.size(), original.size());
    for (const auto& [triangle, position] : original)
        EXPECT_TRUE(reordered.count(triangle)) << "lost triangle " << position;

    uint32_t next = 0;
    for (const MeshChunk& chunk : chunks)
    {
        EXPECT_EQ(chunk.first, next) << "chunks are contiguous, in index order";
        EXPECT_EQ(chunk.count % 3, 0u);
        EXPECT_LE(chunk.count / 3, 3 * MeshChunks::kTrianglesPerChunk);
        next = chunk.first + chunk.count;
        // Compact: a cell of the grid, not a strip across the mesh.
        EXPECT_LT(chunk.bounds.Size().x, 50.0f);
        EXPECT_LT(chunk.bounds.Size().z, 50.0f);
        int last = -1;
        for (uint32_t i = chunk.first; i < chunk.first + chunk.count; i += 3)
        {
            for (uint32_t k = 0; k < 3; ++k)
            {
                const Vector3& v = grid.vertices[indices[i + k]];
                EXPECT_TRUE(chunk.bounds.Contains(v));
            }
            const int position = original.at({indices[i], indices[i + 1], indices[i + 2]});
            EXPECT_GT(position, last) << "authoring order kept inside a chunk";
            last = position;
        }
    }
    EXPECT_EQ(next, indices.size());
}

}  // namespace
