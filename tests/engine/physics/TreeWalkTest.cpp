/*
 * Checks that TriangleMeshData::WalkTriangles hands out the same triangles as Bullet's own ray and
 * box casts, in the same order and with identical corners. Terrain builds a repeatable mesh, Walk
 * and Bullet each run one query and record it as a list of Visits, and the tests compare the lists
 * whole. One test sends thousands of random queries through three variants of the mesh; the other
 * picks the degenerate ones, such as rays along an edge or of zero length.
 */
#include "engine/physics/TreeWalk.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Mesh.h"
#include "engine/physics/TriangleMeshData.h"
#include "tests/support/Lcg.h"

namespace physicstest
{
namespace
{

using engine::TriangleMeshData;

// Holds a copy of the corners, because the array given to a callback is reused for the next
// triangle.
struct Visit
{
    int triangle;
    float corners[9];
    bool operator==(const Visit& other) const
    {
        // Compares the bits, which is stricter than comparing the numbers: 0 and -0 count as
        // different.
        return triangle == other.triangle && std::memcmp(corners, other.corners, sizeof(corners)) == 0;
    }
};

Visit VisitOf(int triangle, const btVector3* corners)
{
    Visit v{triangle, {}};
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            v.corners[k * 3 + i] = corners[k][i];
    return v;
}

class Recorder : public btTriangleCallback
{
public:
    void processTriangle(btVector3* corners, int part, int index) override
    {
        // The mesh has a single part. A Visit does not store the part, so it is checked here.
        EXPECT_EQ(part, 0);
        visits.push_back(VisitOf(index, corners));
    }
    std::vector<Visit> visits;
};

// A bumpy heightfield of r x r cells with flat patches (for rays along faces) and a step, wound as the
// terrain's surface is.
std::unique_ptr<TriangleMeshData> Terrain(int r, float cell, engine::IndexFormat format,
                                          const btVector3& scale = btVector3(1, 1, 1))
{
    auto shared = std::make_shared<engine::Mesh>();
    engine::Mesh& mesh = *shared;
    mesh.name = "terrain";
    mesh.indexFormat = format;
    // A fixed seed gives the same bumps on each run, so a failing query number can be looked at
    // again.
    testsupport::Lcg random(777);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < r; ++j)
        {
            // Blocks of 4 x 4 vertices share one height where the sum of the block numbers divides
            // by 3. Block (0, 0) is flat, and so is (1, 2), because 1 + 2 = 3.
            const bool flat = (i / 4 + j / 4) % 3 == 0;
            const float height = flat ? 1.0f : random.Next(-2.0f, 4.0f);
            mesh.vertices.emplace_back(cell * static_cast<float>(j) - 40.0f,
                                       height + (j > r / 2 ? 2.0f : 0.0f),
                                       cell * static_cast<float>(i) - 30.0f);
        }
    const auto w = static_cast<uint32_t>(r);
    // Stops one short of the last row and column, since a cell needs the vertices beyond it: 48
    // vertices a side make 47 x 47 cells and 4418 triangles.
    for (uint32_t i = 0; i + 1 < w; ++i)
        for (uint32_t j = 0; j + 1 < w; ++j)
        {
            const uint32_t here = i * w + j, ahead = here + w;
            // Going from `here` to the next row (+z) and then to the next column (+x) makes the
            // normal of an unscaled, level cell point up.
            mesh.triangles.insert(mesh.triangles.end(), {here, ahead, here + 1, here + 1, ahead, ahead + 1});
        }
    return TriangleMeshData::Build(shared, scale, "test");
}

std::vector<Visit> Walk(TriangleMeshData& data, const btVector3& from, const btVector3& to,
                        const btVector3& boxMin, const btVector3& boxMax)
{
    std::vector<Visit> visits;
    data.WalkTriangles(from, to, boxMin, boxMax,
                       [&](const btVector3* corners, int t) { visits.push_back(VisitOf(t, corners)); });
    return visits;
}

std::vector<Visit> Bullet(TriangleMeshData& data, const btVector3& from, const btVector3& to,
                          const btVector3& boxMin, const btVector3& boxMax)
{
    Recorder recorder;
    // A box of no size is a plain ray, for which Bullet has a separate entry point. The callers
    // pass -half, which is -0 for a ray, and isZero accepts that as well.
    if (boxMin.isZero() && boxMax.isZero())
        data.Shape().performRaycast(&recorder, from, to);
    else
        data.Shape().performConvexcast(&recorder, from, to, boxMin, boxMax);
    return recorder.visits;
}

TEST(TreeWalkTest, VisitsTheLeavesOfBulletsWalksInTheirOrder)
{
    struct Shape
    {
        engine::IndexFormat format;
        btVector3 scale;  // baked into the collider's copy; a negative one mirrors it
    };
    for (const Shape& shape : {Shape{engine::IndexFormat::UInt16, btVector3(1, 1, 1)},
                               Shape{engine::IndexFormat::UInt32, btVector3(1, 1, 1)},
                               Shape{engine::IndexFormat::UInt16, btVector3(1.3f, -0.7f, 0.9f)}})
    {
        auto data = Terrain(48, 1.5f, shape.format, shape.scale);
        ASSERT_TRUE(data);
        // Seeded anew for each shape, so all three meshes face the same queries.
        testsupport::Lcg random(4242);
        size_t visited = 0;
        for (int q = 0; q < 3000; ++q)
        {
            const btVector3 from(random.Next(-60.0f, 60.0f), random.Next(-10.0f, 20.0f),
                                 random.Next(-50.0f, 60.0f));
            btVector3 to;
            // Remainders 2 and 3 both fall to the default, which makes half of the queries short
            // ones.
            switch (q % 4)
            {
                case 0:  // straight down, as the ground probes cast
                    to = from + btVector3(0, -random.Next(0.0f, 40.0f), 0);
                    break;
                case 1:  // long and slanted
                    to = btVector3(random.Next(-60.0f, 60.0f), random.Next(-10.0f, 20.0f),
                                   random.Next(-50.0f, 60.0f));
                    break;
                default:  // short, in any direction
                    to = from + btVector3(random.Next(-3.0f, 3.0f), random.Next(-3.0f, 3.0f),
                                          random.Next(-3.0f, 3.0f));
                    break;
            }
            // Every third query is a ray. As 3 and 4 share no factor, each kind of path above
            // comes up both as a ray and with a box.
            const float size = q % 3 == 0 ? 0.0f : random.Next(0.05f, 2.5f);
            // Three different half extents, so that swapped axes would change the result.
            const btVector3 half(size, size * 0.5f, size * 1.5f);
            const auto walked = Walk(*data, from, to, -half, half);
            EXPECT_EQ(walked, Bullet(*data, from, to, -half, half)) << "query " << q;
            visited += walked.size();
        }
        // Two empty lists compare equal, so the queries must meet more than one triangle each on
        // average.
        EXPECT_GT(visited, 3000u);  // the queries do reach the mesh
    }
}

TEST(TreeWalkTest, MatchesBulletOnEdgesVerticesAndFaces)
{
    auto data = Terrain(16, 2.0f, engine::IndexFormat::UInt16);
    ASSERT_TRUE(data);
    btVector3 a, b, c;
    // The cases are built from one real triangle's corners, so their rays go exactly through its
    // features as far as float rounding allows.
    data->Triangle(40, a, b, c);
    const btVector3 zero(0, 0, 0);
    const btVector3 up(0, 5, 0);
    struct Case
    {
        const char* name;
        btVector3 from, to, half;
    };
    // The rays along an edge run on for two edge lengths past each end. The one in the face's
    // plane follows the line from `a` to the middle of the opposite side, going one such length
    // beyond both. The zero-length ray has no direction to divide by, and the one at x = 500 must
    // visit nothing in either walk if their bounds tests agree.
    const Case cases[] = {
        {"down through a vertex", a + up, a - up, zero},
        {"down through an edge's middle", (a + b) * 0.5f + up, (a + b) * 0.5f - up, zero},
        {"along an edge", a + (a - b) * 2.0f, b + (b - a) * 2.0f, zero},
        {"in the face's plane", a * 2.0f - (b + c) * 0.5f, (b + c) * 0.5f * 2.0f - a, zero},
        {"starting on the face", (a + b + c) / 3.0f, (a + b + c) / 3.0f - up, zero},
        {"ending on the face", (a + b + c) / 3.0f + up, (a + b + c) / 3.0f, zero},
        {"zero length", a + up, a + up, zero},
        {"box along an edge", a + (a - b) * 2.0f, b + (b - a) * 2.0f, btVector3(0.5f, 0.5f, 0.5f)},
        {"box down onto a vertex", a + up, a, btVector3(1, 0.1f, 2)},
        {"outside the mesh's bounds", btVector3(500, 5, 500), btVector3(500, -5, 500), zero},
        {"through the whole mesh", btVector3(-100, 3, -100), btVector3(100, 3, 100), zero},
    };
    for (const Case& k : cases)
        EXPECT_EQ(Walk(*data, k.from, k.to, -k.half, k.half), Bullet(*data, k.from, k.to, -k.half, k.half))
            << k.name;
}

}  // namespace
}  // namespace physicstest
