#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "engine/core/Mesh.h"

using namespace engine;

namespace
{

TEST(MeshTest, SmoothNormalsAreAreaWeightedAndBoundsEncloseTheVertices)
{
    // Two triangles sharing the edge 0-1: a big flat one facing up and a small one facing +X.
    Mesh mesh;
    mesh.vertices = {{0, 0, 0}, {0, 0, 1}, {4, 0, 0}, {0, 1, 0}};
    mesh.triangles = {0, 1, 2, 0, 3, 1};
    mesh.RecalculateNormals();
    ASSERT_EQ(mesh.normals.size(), 4u);
    EXPECT_NEAR(mesh.normals[2].y, 1.0f, 1e-6f);  // clockwise seen from above faces up
    EXPECT_NEAR(mesh.normals[3].x, 1.0f, 1e-6f);
    // The shared vertices lean toward the bigger face: area 2 against 0.5.
    EXPECT_NEAR(mesh.normals[0].y / mesh.normals[0].x, 4.0f, 1e-4f);

    mesh.RecalculateBounds();
    EXPECT_EQ(mesh.GetBounds().Min(), (Vector3{0, 0, 0}));
    EXPECT_EQ(mesh.GetBounds().Max(), (Vector3{4, 1, 1}));

    mesh.uv = {{0, 0}, {0, 1}, {1, 0}, {0, 0}};
    mesh.RecalculateTangents();
    ASSERT_EQ(mesh.tangents.size(), 4u);
    EXPECT_NEAR(mesh.tangents[2].x, 1.0f, 1e-5f);

    const uint64_t version = mesh.Version();
    mesh.Clear();
    EXPECT_GT(mesh.Version(), version);
    EXPECT_TRUE(mesh.vertices.empty());
    EXPECT_TRUE(mesh.IndicesFit());
}

// FNV-1a over the bits of the floats: the renderer and saved scenes see every bit of these.
uint64_t Bits(const float* values, size_t count, uint64_t hash = 1469598103934665603ull)
{
    for (size_t i = 0; i < count; ++i)
    {
        uint32_t bits;
        std::memcpy(&bits, &values[i], sizeof(bits));
        for (int k = 0; k < 4; ++k)
            hash = (hash ^ ((bits >> (8 * k)) & 0xFFu)) * 1099511628211ull;
    }
    return hash;
}

uint64_t Derived(const Mesh& mesh)
{
    uint64_t hash = Bits(&mesh.normals[0].x, 3 * mesh.normals.size());
    hash = Bits(&mesh.tangents[0].x, 4 * mesh.tangents.size(), hash);
    const Vector3 box[2] = {mesh.GetBounds().Min(), mesh.GetBounds().Max()};
    return Bits(&box[0].x, 6, hash);
}

// A faster computation must give the same floats: a bumpy grid with a bad index, a triangle without a UV
// gradient and an unused vertex, with its normals computed first or by the tangents on their own.
TEST(MeshTest, DerivedDataOfABumpyGridStaysBitForBit)
{
    Mesh mesh;
    constexpr uint32_t r = 40;
    uint64_t state = 7;
    for (uint32_t i = 0; i < r; ++i)
        for (uint32_t j = 0; j < r; ++j)
        {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            mesh.vertices.push_back({1.5f * static_cast<float>(j), static_cast<float>(state >> 44) / 4096.0f,
                                     1.5f * static_cast<float>(i)});
            mesh.uv.push_back({static_cast<float>(j) / (r - 1), static_cast<float>(i) / (r - 1)});
        }
    for (uint32_t i = 0; i + 1 < r; ++i)
        for (uint32_t j = 0; j + 1 < r; ++j)
        {
            const uint32_t here = i * r + j, ahead = here + r;
            mesh.triangles.insert(mesh.triangles.end(), {here, ahead, here + 1, here + 1, ahead, ahead + 1});
        }
    mesh.triangles.insert(mesh.triangles.end(), {0, 1, r * r + 3, 5, 5, 6});
    mesh.vertices.push_back({3.0f, -2.0f, 9.0f});
    mesh.uv.push_back({0.5f, 0.5f});

    Mesh alone = mesh;
    mesh.RecalculateNormals();
    mesh.RecalculateBounds();
    mesh.RecalculateTangents();
    alone.RecalculateBounds();
    alone.RecalculateTangents();
    alone.RecalculateNormals();
    EXPECT_EQ(Derived(mesh), 0xf8ac5b83f03cfbd0ull);
    EXPECT_EQ(Derived(alone), Derived(mesh));
}

}  // namespace
