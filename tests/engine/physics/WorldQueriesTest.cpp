#include "engine/physics/WorldQueries.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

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

// A sphere cast leaves out Bullet's overlap test and sweep when no collider they could report is near; it
// must answer exactly as asking them always does: near, grazing and far from boxes, balls, triggers, resting
// bodies and colliders on a layer the mask leaves out, over a mesh that it sweeps on its own.
TEST_F(WorldQueriesTest, SphereCastsAnswerAsAskingBulletAlwaysDoes)
{
    testsupport::Lcg random(4242);
    MeshPtr hills = Grid(12, 1.5f, IndexFormat::UInt16);
    for (Vector3& v : hills->vertices)
        v.y = 0.6f * std::sin(0.7f * v.x) * std::cos(0.5f * v.z);
    MeshObject("hills", hills, Vector3(-9.0f, -1.0f, -9.0f));
    for (int i = 0; i < 24; ++i)
    {
        const Vector3 at(random.Next(-8.0f, 8.0f), random.Next(0.0f, 3.0f), random.Next(-8.0f, 8.0f));
        const Vector3 size(random.Next(0.1f, 1.5f), random.Next(0.1f, 1.5f), random.Next(0.1f, 1.5f));
        switch (i % 4)
        {
            case 0:
                Box("box", at, size, i % 8 == 0 ? 1.0f : 0.0f);
                break;
            case 1:
                Sphere("ball", at, size.x * 0.5f, i % 8 == 1 ? 1.0f : 0.0f);
                break;
            case 2:
                Zone("zone", at, size);
                break;
            default:
                Box("masked", at, size)->SetLayer(5);
                break;
        }
    }
    Step(20);  // the bodies fall onto the hills and rest there

    WorldState& state = PhysicsWorld::Instance().State();
    int meshHits = 0;
    int otherHits = 0;
    int misses = 0;
    for (int i = 0; i < 600; ++i)
    {
        SCOPED_TRACE(i);
        const float radius = random.Next(0.05f, 0.6f);
        const btVector3 start(random.Next(-9.0f, 9.0f), random.Next(-0.5f, 3.5f), random.Next(-9.0f, 9.0f));
        // Mostly down, as wheels probe; one in three any way at all.
        const Vector3 direction =
            i % 3 == 2 ? Vector3(random.Next(-1.0f, 1.0f), random.Next(-1.0f, 1.0f), random.Next(-1.0f, 1.0f))
                       : Vector3(random.Next(-0.2f, 0.2f), -1.0f, random.Next(-0.2f, 0.2f));
        const btVector3 unit = ToBullet(direction.Normalized());
        const float reach = random.Next(0.0f, 3.0f);
        const btSphereShape sphere(radius);
        const btTransform pose(btQuaternion::getIdentity(), start);
        WorldQueries::Filter near;
        near.layerMask = ~(1 << 5);
        near.hitTriggers = i % 2 == 0;
        WorldQueries::Filter always = near;
        always.plainSphereCast = true;
        RaycastHit fast, asked;
        const bool foundFast = WorldQueries::ShapeCast(state, sphere, pose, unit, reach, near, fast);
        const bool foundAsked = WorldQueries::ShapeCast(state, sphere, pose, unit, reach, always, asked);
        ASSERT_EQ(foundFast, foundAsked);
        if (!foundAsked)
        {
            ++misses;
            continue;
        }
        EXPECT_TRUE(SameBits(fast, asked)) << fast.distance << " vs " << asked.distance;
        ++(asked.triangleIndex >= 0 ? meshHits : otherHits);
    }
    EXPECT_GT(meshHits, 100) << "the casts met the hills";
    EXPECT_GT(otherHits, 30) << "and the colliders standing on them";
    EXPECT_GT(misses, 60) << "and some met nothing";
}

// Small worlds test every object's broadphase box instead of walking the broadphase: the ray must meet
// exactly the objects the broadphase's own ray test reports, moved, resting, flat and grazed ones included.
TEST_F(WorldQueriesTest, ScannedRayCandidatesAreTheBroadphasesOwn)
{
    testsupport::Lcg random(31);
    MeshObject("flat", Grid(6, 2.0f, IndexFormat::UInt16), Vector3(-6.0f, 0.0f, -6.0f));
    std::vector<GameObject*> movers;
    for (int i = 0; i < 30; ++i)
    {
        const Vector3 at(random.Next(-7.0f, 7.0f), random.Next(0.0f, 6.0f), random.Next(-7.0f, 7.0f));
        const Vector3 size(random.Next(0.1f, 3.0f), random.Next(0.1f, 3.0f), random.Next(0.1f, 3.0f));
        switch (i % 3)
        {
            case 0:
                movers.push_back(Box("box", at, size, i % 2 == 0 ? 1.0f : 0.0f));
                break;
            case 1:
                movers.push_back(Sphere("ball", at, size.x * 0.5f, i % 2 == 0 ? 2.0f : 0.0f));
                break;
            default:
                Zone("zone", at, size);
                break;
        }
    }
    WorldState& state = PhysicsWorld::Instance().State();
    btCollisionWorld& world = *state.World();
    size_t reached = 0;
    for (int round = 0; round < 3; ++round)
    {
        Step(10);  // bodies fall and come to rest; static ones are moved by code below
        for (size_t i = 0; i < movers.size(); i += 4)
            movers[i]->GetTransform().SetPosition(
                Vector3(random.Next(-7.0f, 7.0f), random.Next(0.0f, 6.0f), random.Next(-7.0f, 7.0f)));
        state.SyncForQuery();
        for (int q = 0; q < 400; ++q)
        {
            SCOPED_TRACE(q);
            const btVector3 origin(random.Next(-8.0f, 8.0f), random.Next(-1.0f, 8.0f),
                                   random.Next(-8.0f, 8.0f));
            // Straight down, along an axis and so along box faces, or any way at all.
            btVector3 direction = q % 3 == 0   ? btVector3(0, -1, 0)
                                  : q % 3 == 1 ? btVector3(1, 0, 0)
                                               : btVector3(random.Next(-1.0f, 1.0f), random.Next(-1.0f, 1.0f),
                                                           random.Next(-1.0f, 1.0f));
            if (direction.length2() < 1e-4f)
                direction = btVector3(0, 0, 1);
            direction.normalize();
            const btScalar reach = q % 5 == 0 ? btScalar(1e6) : btScalar(random.Next(0.0f, 20.0f));
            std::vector<const btCollisionObject*> walked, scanned;
            WorldQueries::CandidatesOnRay(world, origin, direction, reach, false, walked);
            WorldQueries::CandidatesOnRay(world, origin, direction, reach, true, scanned);
            std::sort(walked.begin(), walked.end());
            std::sort(scanned.begin(), scanned.end());
            EXPECT_EQ(scanned, walked);
            reached += walked.size();
        }
    }
    EXPECT_GT(reached, 400u) << "the rays met objects";
}

}  // namespace
}  // namespace physicstest
