#include <gtest/gtest.h>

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

}  // namespace
