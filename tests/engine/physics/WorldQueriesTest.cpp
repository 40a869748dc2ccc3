#include "engine/physics/WorldQueries.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "engine/physics/BulletMath.h"
#include "engine/physics/WorldState.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Lcg.h"

namespace physicstest
{
namespace
{

using namespace engine;

class WorldQueriesTest : public PhysicsFixture
{
};

bool SameBits(const RaycastHit& x, const RaycastHit& y)
{
    auto same = [](const auto& a, const auto& b)
    {
        return std::memcmp(&a, &b, sizeof a) == 0;
    };
    return x.collider == y.collider && x.rigidbody == y.rigidbody && x.triangleIndex == y.triangleIndex &&
           same(x.distance, y.distance) && same(x.point, y.point) && same(x.normal, y.normal) &&
           same(x.barycentricCoordinate, y.barycentricCoordinate);
}

// The box sweep skips mesh triangles that cannot give the nearest hit; whatever it skips, it must answer
// exactly as trying every triangle does: the same hit, to the bit, on flat stretches whose triangles tie
// to within rounding, on bumps, from behind, from inside and across two meshes and a box.
TEST_F(WorldQueriesTest, BoxCastsOnMeshesAnswerAsTryingEveryTriangleDoes)
{
    testsupport::Lcg random(777);
    MeshPtr hills = Grid(24, 1.0f, IndexFormat::UInt16);
    for (Vector3& v : hills->vertices)
        if (v.x > 8.0f)  // the first third stays flat
            v.y = 0.8f * std::sin(0.5f * v.x) * std::cos(0.4f * v.z) + random.Next(-0.05f, 0.05f);
    GameObject* ground = MeshObject("hills", hills, Vector3(-12.0f, 0.0f, -12.0f));
    ground->GetTransform().SetRotation(Quaternion::Euler(2.0f, 15.0f, -1.0f));
    MeshPtr ramp = Grid(4, 1.5f, IndexFormat::UInt32);
    for (Vector3& v : ramp->vertices)
        v.y = 0.25f * v.z;
    MeshObject("ramp", ramp, Vector3(-3.0f, -0.2f, -3.0f));
    Box("crate", Vector3(4.0f, 0.5f, 2.0f), Vector3(1.0f, 1.0f, 1.0f));

    WorldState& state = PhysicsWorld::Instance().State();
    int hits = 0;
    int meshHits = 0;
    for (int i = 0; i < 400; ++i)
    {
        SCOPED_TRACE(i);
        const Vector3 half(random.Next(0.05f, 1.2f), random.Next(0.02f, 0.5f), random.Next(0.05f, 2.0f));
        const Quaternion rotation = Quaternion::Euler(random.Next(-20.0f, 20.0f), random.Next(0.0f, 360.0f),
                                                      random.Next(-20.0f, 20.0f));
        const Vector3 centre(random.Next(-10.0f, 10.0f), random.Next(-0.5f, 2.5f),
                             random.Next(-10.0f, 10.0f));
        // Mostly down, as ground probes cast; one in four sideways or up, onto back faces.
        const Vector3 direction =
            i % 4 == 3 ? Vector3(random.Next(-1.0f, 1.0f), random.Next(-0.2f, 1.0f), random.Next(-1.0f, 1.0f))
                       : Vector3(random.Next(-0.3f, 0.3f), -1.0f, random.Next(-0.3f, 0.3f));
        const btBoxShape box(ToBullet(half));
        const btTransform start = MakeTransform(centre, rotation);
        const btVector3 unit = ToBullet(direction.Normalized());
        const float reach = random.Next(0.2f, 4.0f);
        WorldQueries::Filter culled;
        WorldQueries::Filter plain;
        plain.plainMeshSweep = true;
        RaycastHit fast, every;
        const bool foundFast = WorldQueries::ShapeCast(state, box, start, unit, reach, culled, fast);
        const bool foundEvery = WorldQueries::ShapeCast(state, box, start, unit, reach, plain, every);
        ASSERT_EQ(foundFast, foundEvery);
        if (!foundEvery)
            continue;
        EXPECT_TRUE(SameBits(fast, every)) << fast.distance << " vs " << every.distance << ", triangle "
                                           << fast.triangleIndex << " vs " << every.triangleIndex;
        ++hits;
        meshHits += every.triangleIndex >= 0 && every.distance > 0.0f ? 1 : 0;
    }
    EXPECT_GT(meshHits, 150) << "the casts swept onto the meshes";
    EXPECT_GT(hits - meshHits, 10) << "some started inside or met the box";
}

}  // namespace
}  // namespace physicstest
