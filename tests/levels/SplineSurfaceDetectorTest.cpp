/*
 * Checks how the detector turns the vertex colours of a road mesh into five material weights and
 * the index of the heaviest one. The tests build a mesh with the fixture, wrap it in a collider,
 * then query a fresh detector with a hand-made hit or a real ray. A successful query also stores
 * its index and weights in the detector, and a failed one returns 0 and leaves them alone.
 */
#include "levels/SplineSurfaceDetector.h"

#include <gtest/gtest.h>

#include <array>

#include "engine/physics/RaycastHit.h"
#include "tests/levels/RoadSurfaceFixture.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Color;
using engine::Vector3;
using SplineSurfaceDetectorTest = RoadSurfaceFixture;
using Weights = std::array<float, 5>;

SplineSurfaceDetector* MakeDetector()
{
    return engine::GameObject::Create("Car")->AddComponent<SplineSurfaceDetector>();
}

// Fills just the collider, triangle and barycentric coordinate, so the results below depend on no
// other field of the hit.
engine::RaycastHit HitOn(engine::MeshCollider* road, int triangle, const Vector3& barycentric)
{
    engine::RaycastHit hit;
    hit.collider = road;
    hit.triangleIndex = triangle;
    hit.barycentricCoordinate = barycentric;
    return hit;
}

TEST_F(SplineSurfaceDetectorTest, WeightsAndTheIndexOfTheHeaviestMaterial)
{
    struct Case
    {
        Color colour;
        Weights weights;
        int index;
    };
    // The four channels become weights 1 to 4 unchanged, and weight 0 is what they leave of 1, but
    // not below 0. So 0.3 + 0.4 leaves 0.3, while 0.6 + 0.6 + 0.1 = 1.3 leaves 0 and is not scaled
    // back to 1.
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 0, 0, 0, 0}, 0},
        {{0.3f, 0.4f, 0, 0}, {0.3f, 0.3f, 0.4f, 0, 0}, 2},
        {{0.5f, 0, 0, 0}, {0.5f, 0.5f, 0, 0, 0}, 0},  // a tie keeps the lower index
        {{0.6f, 0.6f, 0, 0.1f}, {0, 0.6f, 0.6f, 0, 0.1f}, 1},
    };
    for (const Case& c : cases)
    {
        engine::MeshPtr mesh = Grid("Road");
        mesh->colors.assign(mesh->vertices.size(), c.colour);
        engine::MeshCollider* road = Road(mesh);
        SplineSurfaceDetector* detector = MakeDetector();
        EXPECT_EQ(detector->GetMaterialAtHit(HitOn(road, 0, {0.2f, 0.3f, 0.5f})), c.index);
        EXPECT_EQ(detector->CurrentMaterialIndex(), c.index);
        for (std::size_t k = 0; k < 5; ++k)
            EXPECT_NEAR(detector->MaterialWeights()[k], c.weights[k], 1e-6f) << k;
    }
}

TEST_F(SplineSurfaceDetectorTest, BlendsTheTriangleCornersByTheBarycentricCoordinate)
{
    engine::MeshPtr mesh = Grid("Road");
    // Triangle 0 is (0, 5, 1): corners at vertices 0, 5 and 1.
    mesh->colors[0] = Color(1, 0, 0, 0);
    mesh->colors[5] = Color(0, 1, 0, 0);
    mesh->colors[1] = Color(0, 0, 1, 0);
    engine::MeshCollider* road = Road(mesh);
    SplineSurfaceDetector* detector = MakeDetector();
    // Each corner holds one pure channel, so the weights are the barycentric values themselves:
    // 0.2, 0.3 and 0.5, the last being material 3.
    EXPECT_EQ(detector->GetMaterialAtHit(HitOn(road, 0, {0.2f, 0.3f, 0.5f})), 3);
    EXPECT_NEAR(detector->MaterialWeights()[1], 0.2f, 1e-6f);
    EXPECT_NEAR(detector->MaterialWeights()[2], 0.3f, 1e-6f);
    EXPECT_NEAR(detector->MaterialWeights()[0], 0.0f, 1e-6f);

    // Through a real ray: the far corner of the grid is all material 4.
    mesh->colors.back() = Color(0, 0, 0, 1);
    detector->checkPoint = nullptr;
    detector->GetTransform().SetPosition(Vector3(0.99f, 1.5f, 0.99f));
    EXPECT_EQ(detector->CheckSurface(), 4);
    EXPECT_EQ(detector->CheckSurfaceAt(Vector3(0.99f, 1.9f, 0.99f)), 4);  // from 0.5 m above, reaching 2.5 m
    // This ray starts at 2.6 m and ends at 0.1 m, just short of the road; the one above ends at
    // -0.1 m.
    EXPECT_EQ(detector->CheckSurfaceAt(Vector3(0.99f, 2.1f, 0.99f)), 0);
    EXPECT_EQ(detector->CurrentMaterialIndex(), 4);  // a miss keeps what was found before
}

TEST_F(SplineSurfaceDetectorTest, NoResultWithoutUsableColoursOrTriangle)
{
    engine::MeshPtr mesh = Grid("Road");
    mesh->colors.assign(mesh->vertices.size(), Color(0, 0, 1, 0));
    engine::MeshCollider* road = Road(mesh);
    SplineSurfaceDetector* detector = MakeDetector();
    ASSERT_EQ(detector->GetMaterialAtHit(HitOn(road, 0, {1, 0, 0})), 3);

    // The grid has 32 triangles, so 32 is the first index past the end.
    for (int triangle : {-1, 32, 1000})
    {
        EXPECT_EQ(detector->GetMaterialAtHit(HitOn(road, triangle, {1, 0, 0})), 0) << triangle;
    }
    mesh->colors.resize(10);  // fewer colours than vertices
    EXPECT_EQ(detector->GetMaterialAtHit(HitOn(road, 31, {1, 0, 0})), 0);
    mesh->colors.clear();
    EXPECT_EQ(detector->GetMaterialAtHit(HitOn(road, 0, {1, 0, 0})), 0);
    engine::RaycastHit none;
    EXPECT_EQ(detector->GetMaterialAtHit(none), 0);
    // 0 is also the index of a real material, so the return value alone cannot tell a failure; the
    // stored state still shows the first query.
    EXPECT_EQ(detector->CurrentMaterialIndex(), 3);
    EXPECT_EQ(detector->MaterialWeights()[3], 1.0f);
}

}  // namespace
}  // namespace levels::RoadBuilder
