/*
 * Tests FirstOverlap, which looks for a mesh triangle that a box, sphere or capsule touches and
 * returns its index, or a negative number if there is none. The pose tests compare it with
 * EveryTriangle, a slow reference that runs Bullet's general distance test on each triangle, first
 * for chosen poses and then for random ones. The world tests go through real stepping: a collider
 * sinks into a mesh and must raise enter and exit at exact steps. The last test switches the mesh
 * overlap on and off and requires solid contacts next to the triggers to stay the same to the bit.
 */
#include "engine/physics/TriggerOverlap.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/StillPairAlgorithm.h"
#include "engine/physics/TriangleMeshData.h"
#include "engine/physics/WorldState.h"
#include "tests/engine/physics/PhysicsFixture.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#pragma GCC diagnostic ignored "-Wpedantic"
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpaPenetrationDepthSolver.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkPairDetector.h>
#include <BulletCollision/NarrowPhaseCollision/btVoronoiSimplexSolver.h>
#pragma GCC diagnostic pop

namespace physicstest
{
namespace
{

using namespace engine;

constexpr float kDegrees = 3.14159265f / 180.0f;

enum class Shape
{
    Box,
    Sphere,
    Capsule,
};

// The shapes the tests place: a box of 0.45 x 0.4 x 0.45 half extents (0.04 of them its margin), a sphere
// of 0.3 and an upright capsule of radius 0.2 round a 0.6 core.
std::unique_ptr<btConvexShape> MakeShape(Shape shape, float scale = 1.0f)
{
    switch (shape)
    {
        case Shape::Box:
            return std::make_unique<btBoxShape>(btVector3(0.45f, 0.4f, 0.45f) * scale);
        case Shape::Sphere:
            return std::make_unique<btSphereShape>(0.3f * scale);
        case Shape::Capsule:
            // The second number is the distance between the centres of the two caps, so the whole
            // capsule is 0.6 + 2 * 0.2 = 1 m high and its lowest point lies 0.5 below its centre.
            return std::make_unique<btCapsuleShape>(0.2f * scale, 0.6f * scale);
    }
    return nullptr;
}

// 4 x 4 cells of 1 m at y = 0 from the origin, without cell (2, 1): a hole over x 2..3, z 1..2.
std::unique_ptr<TriangleMeshData> HoledGrid()
{
    MeshPtr mesh = PhysicsFixture::Grid(4, 1.0f, IndexFormat::UInt16);
    // Cells are stored row by row with six indices each. Row 1, column 2 is cell 6, so indices 36
    // to 41 go, which are its two triangles, and 30 of the 32 remain.
    const size_t hole = (1 * 4 + 2) * 6;
    mesh->triangles.erase(mesh->triangles.begin() + static_cast<long>(hole),
                          mesh->triangles.begin() + static_cast<long>(hole + 6));
    return TriangleMeshData::Build(mesh, btVector3(1, 1, 1), "grid");
}

btTransform Pose(const btVector3& position, const btVector3& degrees)
{
    btMatrix3x3 basis;
    // The turn about x is applied first, then y, then z. The order matters for the cases that tilt
    // about more than one axis.
    basis.setEulerZYX(degrees.x() * kDegrees, degrees.y() * kDegrees, degrees.z() * kDegrees);
    return btTransform(basis, position);
}

// The library's own per-triangle test (GJK and EPA, the shape's margin included), over every triangle: the
// smallest signed distance, and the triangles within `slack` of touching.
struct Reference
{
    // Starts huge so that the first real distance replaces it, and a mesh without triangles would
    // count as far away.
    btScalar distance = BT_LARGE_FLOAT;
    std::vector<int> touching;
};

struct ClosestResult : btDiscreteCollisionDetectorInterface::Result
{
    void setShapeIdentifiersA(int, int) override {}
    void setShapeIdentifiersB(int, int) override {}
    void addContactPoint(const btVector3&, const btVector3&, btScalar depth) override
    {
        // A negative depth means penetration, so the smallest value is the deepest contact or,
        // when apart, the nearest distance.
        distance = std::min(distance, depth);
    }
    btScalar distance = BT_LARGE_FLOAT;
};

Reference EveryTriangle(const TriangleMeshData& mesh, const btConvexShape& shape, const btTransform& pose,
                        btScalar slack)
{
    Reference reference;
    for (int t = 0; t < mesh.TriangleCount(); ++t)
    {
        btVector3 c[3];
        mesh.Triangle(t, c[0], c[1], c[2]);
        btTriangleShape triangle(c[0], c[1], c[2]);
        // A triangle shape starts with a margin of its own. Left in place it would add to the
        // convex shape's margin and report contact a few centimetres too early.
        triangle.setMargin(0);
        // New solvers for each triangle, so that no simplex from the previous one steers the
        // search.
        btVoronoiSimplexSolver simplex;
        btGjkEpaPenetrationDepthSolver epa;
        btGjkPairDetector gjk(&shape, &triangle, &simplex, &epa);
        btGjkPairDetector::ClosestPointInput input;
        input.m_transformA = pose;
        // The corners are already in the mesh's space, the same space as `pose`, so the triangle
        // needs no transform.
        input.m_transformB.setIdentity();
        // No cutoff, so separated pairs report a distance as well; the tests need it to tell
        // clearly apart from nearly touching.
        input.m_maximumDistanceSquared = BT_LARGE_FLOAT;
        ClosestResult result;
        gjk.getClosestPoints(input, result, nullptr);
        reference.distance = std::min(reference.distance, result.distance);
        // With a slack of 1e-4 a triangle that is just touched still counts despite the solver's
        // tolerance; with 0 it has to be touched or penetrated.
        if (result.distance <= slack)
            reference.touching.push_back(t);
    }
    return reference;
}

// Wraps the shape at its pose as a ConvexVolume and asks for a touching triangle. `hint` is a
// triangle to try first, and the default of -1 means there is none.
int Overlap(const TriangleMeshData& mesh, const btConvexShape& shape, const btTransform& pose, int hint = -1)
{
    ConvexVolume volume;
    EXPECT_TRUE(ConvexVolume::FromShape(shape, pose, volume));
    return FirstOverlap(mesh, volume, hint);
}

struct PoseCase
{
    const char* name;
    Shape shape;
    btVector3 position;
    btVector3 degrees;  // about x, y and z
    bool overlaps;
};

// Beyond the mesh's corner at the origin, on the diagonal: the box's core (0.41 x 0.41 across) with its
// vertical edge `gap` from the corner, and the sphere's centre `gap` from it.
btVector3 BoxOffCorner(float gap)
{
    // The gap runs along the diagonal, so x and z each take gap / sqrt 2 of it. A gap of 0.03
    // moves the box by 0.021 on both axes and lies within its rounding of 0.04; a gap of 0.048
    // does not.
    const float d = gap / std::sqrt(2.0f);
    return btVector3(-0.41f - d, 0.0f, -0.41f - d);
}

btVector3 SphereOffCorner(float gap)
{
    // The sphere's radius is 0.3, so a gap of 0.29 touches the corner and 0.31 misses it.
    const float d = gap / std::sqrt(2.0f);
    return btVector3(-d, 0.0f, -d);
}

// Resting heights are the lowest extents of the shapes: 0.4, 0.3 and 0.5; the "hair" cases add 1
// mm. Over the 1 m hole a straight box reaches 0.45 from the centre and stays clear of the rim at
// 0.5. Turned by 40 degrees it reaches about 0.62, even with rounded edges, and touches. The
// capsule tilted by 50 degrees at x = 2.8 has its axis 0.2 cos 50 = 0.13 from the rim at x = 3,
// which is inside its radius of 0.2.
const PoseCase kPoses[] = {
    {"boxSunk", Shape::Box, {1.3f, 0.1f, 1.6f}, {0, 0, 0}, true},
    {"sphereSunk", Shape::Sphere, {1.3f, 0.1f, 1.6f}, {0, 0, 0}, true},
    {"capsuleSunk", Shape::Capsule, {1.3f, 0.3f, 1.6f}, {0, 0, 0}, true},
    {"boxRestingOnTheSurface", Shape::Box, {1.5f, 0.4f, 0.5f}, {0, 0, 0}, true},
    {"sphereRestingOnTheSurface", Shape::Sphere, {1.25f, 0.3f, 0.5f}, {0, 0, 0}, true},
    {"capsuleRestingOnTheSurface", Shape::Capsule, {1.25f, 0.5f, 0.5f}, {0, 0, 0}, true},
    {"boxAHairAbove", Shape::Box, {1.5f, 0.401f, 0.5f}, {0, 0, 0}, false},
    {"sphereAHairAbove", Shape::Sphere, {1.25f, 0.301f, 0.5f}, {0, 0, 0}, false},
    {"capsuleAHairAbove", Shape::Capsule, {1.25f, 0.501f, 0.5f}, {0, 0, 0}, false},
    // Straddling the line x = 1 between two cells, and the diagonal inside a cell.
    {"boxAcrossAnEdge", Shape::Box, {1.0f, 0.39f, 2.5f}, {0, 0, 0}, true},
    {"sphereAcrossAnEdge", Shape::Sphere, {2.5f, 0.29f, 3.5f}, {0, 0, 0}, true},
    {"capsuleLyingAcrossAnEdge", Shape::Capsule, {1.0f, 0.19f, 2.5f}, {0, 0, 90}, true},
    {"boxOverTheHole", Shape::Box, {2.5f, 0.0f, 1.5f}, {0, 0, 0}, false},
    {"sphereOverTheHole", Shape::Sphere, {2.5f, 0.0f, 1.5f}, {0, 0, 0}, false},
    {"capsuleOverTheHole", Shape::Capsule, {2.5f, 0.0f, 1.5f}, {0, 0, 0}, false},
    {"boxReachingTheHolesRim", Shape::Box, {2.5f, 0.0f, 1.5f}, {0, 40, 0}, true},
    {"capsuleTiltedOntoTheHolesRim", Shape::Capsule, {2.8f, 0.0f, 1.5f}, {0, 0, 50}, true},
    {"boxEdgeRoundedOntoTheMeshCorner", Shape::Box, BoxOffCorner(0.03f), {0, 0, 0}, true},
    // The box's full extent would reach the corner (to a gap of 0.04 sqrt 2); its rounded edge does not.
    {"boxRoundedEdgeShortOfTheMeshCorner", Shape::Box, BoxOffCorner(0.048f), {0, 0, 0}, false},
    {"boxTiltedAtTheCorner", Shape::Box, {0.4f, 0.05f, 0.4f}, {30, 20, 35}, true},
    {"boxTiltedOffTheCorner", Shape::Box, BoxOffCorner(0.2f), {30, 20, 35}, false},
    {"sphereOnTheCorner", Shape::Sphere, SphereOffCorner(0.29f), {0, 0, 0}, true},
    {"sphereOffTheCorner", Shape::Sphere, SphereOffCorner(0.31f), {0, 0, 0}, false},
    {"capsuleFar", Shape::Capsule, {9.0f, 0.0f, 9.0f}, {0, 0, 0}, false},
    {"boxFar", Shape::Box, {-3.0f, -0.1f, 2.0f}, {10, 0, 0}, false},
};

void PrintTo(const PoseCase& c, std::ostream* out)
{
    *out << c.name;
}

// Needs neither world nor fixture, since the overlap test works on mesh data and a shape alone.
class TriggerOverlapPoseTest : public ::testing::TestWithParam<PoseCase>
{
};

TEST_P(TriggerOverlapPoseTest, MatchesTheLibrarysTestOfEveryTriangle)
{
    const PoseCase& c = GetParam();
    std::unique_ptr<TriangleMeshData> mesh = HoledGrid();
    ASSERT_TRUE(mesh);
    const std::unique_ptr<btConvexShape> shape = MakeShape(c.shape);
    const btTransform pose = Pose(c.position, c.degrees);
    // Several triangles may touch at once and any of them is a right answer, so the index is
    // looked up in the reference's list instead of being compared with one number.
    const int found = Overlap(*mesh, *shape, pose);
    EXPECT_EQ(found >= 0, c.overlaps);
    // The library settles touching only to within its tolerance.
    const Reference reference = EveryTriangle(*mesh, *shape, pose, 1e-4f);
    if (c.overlaps)
    {
        EXPECT_LE(reference.distance, 1e-4f);
        EXPECT_NE(std::find(reference.touching.begin(), reference.touching.end(), found),
                  reference.touching.end())
            << "triangle " << found << " does not touch";
    }
    else
        EXPECT_GT(reference.distance, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Poses, TriggerOverlapPoseTest, ::testing::ValuesIn(kPoses),
                         [](const ::testing::TestParamInfo<PoseCase>& info)
                         { return std::string(info.param.name); });

TEST(TriggerOverlapTest, RandomPosesMatchTheLibrarysTestOfEveryTriangle)
{
    std::unique_ptr<TriangleMeshData> mesh = HoledGrid();
    ASSERT_TRUE(mesh);
    // The seed is fixed, but the standard leaves the distributions' arithmetic to the library, so
    // the poses can differ between platforms. The checks therefore depend on no particular pose.
    std::mt19937 random(1234);
    // Reaches 1 m past the 4 m grid on each side, so poses beyond the outer edges come up too.
    std::uniform_real_distribution<float> across(-1.0f, 5.0f);
    std::uniform_real_distribution<float> height(-0.7f, 0.7f);
    std::uniform_real_distribution<float> angle(-180.0f, 180.0f);
    std::uniform_real_distribution<float> size(0.3f, 2.0f);
    // Counts the compared poses by outcome: index 0 for apart, 1 for overlapping.
    int compared[2] = {0, 0};
    for (Shape kind : {Shape::Box, Shape::Sphere, Shape::Capsule})
    {
        // Starts without a hint for each kind of shape, then carries the last triangle found from
        // pose to pose.
        int hint = -1;
        for (int i = 0; i < 400; ++i)
        {
            const std::unique_ptr<btConvexShape> shape = MakeShape(kind, size(random));
            const btTransform pose = Pose(btVector3(across(random), height(random), across(random)),
                                          btVector3(angle(random), angle(random), angle(random)));
            const Reference reference = EveryTriangle(*mesh, *shape, pose, 0.0f);
            // This close to touching, rounding decides the sign of the distance, so the two tests
            // may rightly disagree.
            if (std::fabs(reference.distance) < 1e-4f)
                continue;  // within the library's tolerance of touching
            const bool overlaps = reference.distance < 0;
            ++compared[overlaps];
            // Fresh, and with the last overlap's triangle offered first, as a pair algorithm does.
            const int found = Overlap(*mesh, *shape, pose);
            EXPECT_EQ(found >= 0, overlaps) << "pose " << i << " distance " << reference.distance;
            // The hint comes from an earlier, unrelated pose and often does not touch any more. It
            // may change which triangle is found, but not whether one is.
            const int hinted = Overlap(*mesh, *shape, pose, hint);
            EXPECT_EQ(hinted >= 0, overlaps) << "pose " << i << " hint " << hint;
            if (found >= 0)
            {
                EXPECT_NE(std::find(reference.touching.begin(), reference.touching.end(), found),
                          reference.touching.end());
            }
            // Updated only on a hit, so a miss does not throw the last useful triangle away.
            if (hinted >= 0)
                hint = hinted;
        }
    }
    // Of up to 1200 poses more than 100 must fall on each side; a test that gave the same answer
    // each time could not pass unnoticed.
    EXPECT_GT(compared[0], 100);
    EXPECT_GT(compared[1], 100);
}

// A kinematic body's collider sinks into a mesh and lifts out again, 2 cm a step; either side may be the
// trigger, and either may join the world first (which puts it first in the pair).
struct WorldCase
{
    const char* name;
    Shape shape;
    bool convexTrigger;
    bool meshTrigger;
    bool meshFirst;
};

void PrintTo(const WorldCase& c, std::ostream* out)
{
    *out << c.name;
}

class TriggerOverlapWorldTest : public PhysicsFixture, public ::testing::WithParamInterface<WorldCase>
{
protected:
    void TearDown() override
    {
        // The switch is static, and the last test of this class ends with it off, so it is put
        // back for whatever runs next.
        StillPairAlgorithm::SetMeshOverlap(true);
        PhysicsFixture::TearDown();
    }
};

TEST_P(TriggerOverlapWorldTest, EntersWhenItSinksInAndExitsWhenItLiftsOut)
{
    const WorldCase& c = GetParam();
    GameObject* ground = nullptr;
    // A lambda, because the case decides whether the ground is made before or after the walker,
    // and that order sets the order within the pair.
    auto makeGround = [&]
    {
        ground = MeshObject("ground", Grid(4, 1.0f, IndexFormat::UInt16));
        ground->GetComponent<MeshCollider>()->SetIsTrigger(c.meshTrigger);
        ground->AddComponent<ContactLog>();
    };
    if (c.meshFirst)
        makeGround();
    // The lowest point of each shape is 0.5 m below its object.
    GameObject* walker = GameObject::Create("walker");
    walker->GetTransform().SetPosition(Vector3(1.7f, 0.61f, 2.2f));
    walker->AddComponent<RigidBody>()->SetIsKinematic(true);
    Collider* collider = nullptr;
    switch (c.shape)
    {
        case Shape::Box:
        {
            auto* box = walker->AddComponent<BoxCollider>();
            box->SetSize(Vector3(0.8f, 1.0f, 0.6f));
            collider = box;
            break;
        }
        case Shape::Sphere:
        {
            auto* sphere = walker->AddComponent<SphereCollider>();
            sphere->SetRadius(0.5f);
            collider = sphere;
            break;
        }
        case Shape::Capsule:
        {
            auto* capsule = walker->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            // The collider's height includes the caps, unlike the core height that btCapsuleShape
            // takes in MakeShape; half of it is the 0.5 m used below.
            capsule->SetHeight(1.0f);
            collider = capsule;
            break;
        }
    }
    collider->SetIsTrigger(c.convexTrigger);
    // Both objects carry a log, so the test sees the event from each side.
    walker->AddComponent<ContactLog>();
    if (!c.meshFirst)
        makeGround();

    // Bottom from 0.11 m above to 0.09 m below and back: it overlaps from step 6 (bottom -0.01) to step
    // 14 (bottom -0.01) and is clear again at step 15.
    std::vector<std::string> steps;
    for (int i = 0; i < 22; ++i)
    {
        // Goes down until i = 10, where the bottom is at 0.11 - 0.2 = -0.09, then mirrors back up:
        // i = 14 gives -0.01 again, i = 15 gives 0.01, and the last, i = 21, ends at 0.13. The
        // surface is crossed half way between two steps, so rounding cannot shift the step at
        // which an event is due.
        const float bottom = 0.11f - 0.02f * static_cast<float>(i <= 10 ? i : 20 - i);
        walker->GetTransform().SetPosition(Vector3(1.7f, bottom + 0.5f, 2.2f));
        Step();
        std::string line;
        for (const std::string& event : Journal())
            line += event + " ";
        ContactLog::Journal().clear();
        steps.push_back(line);
    }
    for (int i = 0; i < static_cast<int>(steps.size()); ++i)
    {
        // The other 20 steps must be silent, which catches a late or repeated event as well as a
        // missing one.
        const std::string expected = i == 6    ? "walker.TriggerEnter(ground) ground.TriggerEnter(walker) "
                                     : i == 15 ? "walker.TriggerExit(ground) ground.TriggerExit(walker) "
                                               : "";
        // The pair is raised from the side created first.
        std::string got = steps[static_cast<size_t>(i)];
        if (!got.empty() && got.rfind("ground.", 0) == 0)
        {
            // Cuts after the first event and its space, then swaps the halves: "ground.X walker.Y
            // " becomes "walker.Y ground.X ". Only the order is evened out, so a missing side
            // still fails.
            const size_t split = got.find(' ') + 1;
            got = got.substr(split) + got.substr(0, split);
        }
        EXPECT_EQ(got, expected) << "step " << i;
    }
}

// In each row at least one side is a trigger. Pairs with no trigger are left to the test that
// follows.
INSTANTIATE_TEST_SUITE_P(
    Pairs, TriggerOverlapWorldTest,
    ::testing::Values(WorldCase{"boxTriggerMeshFirst", Shape::Box, true, false, true},
                      WorldCase{"boxTriggerConvexFirst", Shape::Box, true, false, false},
                      WorldCase{"sphereTriggerMeshFirst", Shape::Sphere, true, false, true},
                      WorldCase{"capsuleTriggerConvexFirst", Shape::Capsule, true, false, false},
                      WorldCase{"boxIntoATriggerMeshFirst", Shape::Box, false, true, true},
                      WorldCase{"sphereIntoATriggerMeshConvexFirst", Shape::Sphere, false, true, false},
                      WorldCase{"capsuleTriggerIntoATriggerMesh", Shape::Capsule, true, true, true},
                      WorldCase{"boxTriggerIntoATriggerMeshConvexFirst", Shape::Box, true, true, false}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

// Every field of the solid pairs' contact points, in the dispatcher's order, and the bodies' poses.
std::string SolidState(const std::vector<GameObject*>& bodies)
{
    std::string text;
    btDispatcher& dispatcher = *PhysicsWorld::Instance().State().World()->getDispatcher();
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(m);
        // A trigger has no contact response, so this drops its pairs and keeps the solid ones, the
        // only ones whose contacts are compared here.
        if (!manifold.getBody0()->hasContactResponse() || !manifold.getBody1()->hasContactResponse())
            continue;
        text += "[";
        for (int i = 0; i < manifold.getNumContacts(); ++i)
        {
            const btManifoldPoint& p = manifold.getContactPoint(i);
            const float fields[] = {p.m_positionWorldOnA.x(),
                                    p.m_positionWorldOnA.y(),
                                    p.m_positionWorldOnA.z(),
                                    p.m_normalWorldOnB.x(),
                                    p.m_normalWorldOnB.y(),
                                    p.m_normalWorldOnB.z(),
                                    p.m_distance1,
                                    p.m_appliedImpulse};
            for (float f : fields)
                text += std::to_string(std::bit_cast<uint32_t>(f)) + ",";
            // The triangle's index and the point's age are included, so a contact that was rebuilt
            // instead of kept shows even if it lies in the same place. Each point ends in ";",
            // which the final check of the test relies on.
            text += std::to_string(p.m_index1) + "/" + std::to_string(p.m_lifeTime) + ";";
        }
        text += "]";
    }
    for (GameObject* body : bodies)
    {
        const Vector3 p = body->GetTransform().Position();
        const Quaternion q = body->GetTransform().Rotation();
        for (float f : {p.x, p.y, p.z, q.x, q.y, q.z, q.w})
            text += std::to_string(std::bit_cast<uint32_t>(f)) + ",";
    }
    return text;
}

// Uses the class for its world and its TearDown. There is no parameter in a TEST_F, so GetParam
// must not be called here.
TEST_F(TriggerOverlapWorldTest, SolidPairsBesideTriggersKeepTheirContactsBitForBit)
{
    auto play = [](bool overlap)
    {
        Reset();
        // Set before any object exists, so each pair of the scene is made and tested under the
        // same setting.
        StillPairAlgorithm::SetMeshOverlap(overlap);
        MeshObject("ground", Grid(4, 1.0f, IndexFormat::UInt16));
        std::vector<GameObject*> bodies;
        std::vector<GameObject*> walkers;
        for (int i = 0; i < 3; ++i)
        {
            // Columns at x = 0.7, 1.9 and 3.1, with crates, balls and walkers in separate rows
            // along z, so bodies meet the ground but not each other.
            const float x = 0.7f + 1.2f * static_cast<float>(i);
            // A trigger walker half sunk, made before and after each solid body, so that manifolds of both
            // kinds interleave.
            GameObject* walker =
                Box("walker" + std::to_string(i), Vector3(x, 0.1f, 3.2f), Vector3(0.5f, 0.6f, 0.5f));
            walker->AddComponent<RigidBody>()->SetIsKinematic(true);
            walker->GetComponent<BoxCollider>()->SetIsTrigger(true);
            walkers.push_back(walker);
            bodies.push_back(
                Box("crate" + std::to_string(i), Vector3(x, 0.6f, 0.8f), Vector3(0.5f, 0.5f, 0.7f), 2.0f));
            bodies.push_back(Sphere("ball" + std::to_string(i), Vector3(x, 0.5f, 2.0f), 0.3f, 1.0f));
        }
        std::vector<std::string> steps;
        for (int i = 0; i < 60; ++i)
        {
            // Each walker moves 1 cm a step, which keeps the trigger pairs changing while the
            // solid bodies land and settle. After 60 steps the last one reaches x = 3.69, and its
            // box still ends inside the 4 m grid.
            for (size_t w = 0; w < walkers.size(); ++w)
                walkers[w]->GetTransform().SetPosition(
                    Vector3(0.7f + 1.2f * static_cast<float>(w) + 0.01f * static_cast<float>(i), 0.1f, 3.2f));
            Step();
            steps.push_back(SolidState(bodies));
        }
        // The recorded steps are plain text, so they outlast the objects that go with the world.
        Reset();
        return steps;
    };
    const std::vector<std::string> overlap = play(true);
    const std::vector<std::string> library = play(false);
    // Both lists are read with one index below, so their lengths have to agree first.
    ASSERT_EQ(overlap.size(), library.size());
    for (size_t i = 0; i < overlap.size(); ++i)
        EXPECT_EQ(overlap[i], library[i]) << "step " << i;
    // ";]" appears only where a solid manifold holds at least one point. Without it the comparison
    // could pass on bodies that never reached the ground.
    EXPECT_NE(overlap.back().find(";]"), std::string::npos) << "no solid body came to rest on the ground";
}

}  // namespace
}  // namespace physicstest
