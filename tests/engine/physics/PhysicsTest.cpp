/*
 * Checks ray, sphere and box casts, overlaps and the refusal of bad input against scenes small
 * enough to work out by hand. A test builds colliders with the fixture's helpers, queries Physics
 * and compares the hit with distances derived from sizes and positions. Many tests query without a
 * Step, because queries are expected to see new and moved colliders at once. Tables of cases run
 * one check over several inputs, and loops that build a fresh scene per case call Reset first, so
 * that colliders of the previous case can't be hit.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "engine/base/LogCapture.h"
#include "engine/physics/CapsuleCollider.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class PhysicsTest : public PhysicsFixture
{
};

// The hit point rebuilt from the triangle's own corners and the reported weights.
Vector3 FromWeights(const Mesh& mesh, const Transform& transform, const RaycastHit& hit)
{
    // The weights x, y and z belong to the triangle's first, second and third index as stored in
    // the mesh. The index must not be negative: the cast would turn -1 into a huge offset.
    const size_t t = static_cast<size_t>(hit.triangleIndex) * 3;
    const Vector3& w = hit.barycentricCoordinate;
    const Vector3 local = mesh.vertices[mesh.triangles[t]] * w.x +
                          mesh.vertices[mesh.triangles[t + 1]] * w.y +
                          mesh.vertices[mesh.triangles[t + 2]] * w.z;
    return transform.TransformPoint(local);
}

TEST_F(PhysicsTest, RaycastOnAMeshReportsTheMeshsTriangleAndWeights)
{
    for (IndexFormat format : {IndexFormat::UInt16, IndexFormat::UInt32})
    {
        SCOPED_TRACE(format == IndexFormat::UInt16 ? "16-bit" : "32-bit");
        // Without this the ground of the 16-bit pass would still lie in the same place during the
        // 32-bit pass.
        Reset();
        const int n = 4;
        MeshPtr mesh = Grid(n, 1.0f, format);
        // Reorder the triangles and turn one triangle's corners: the hits must follow the mesh's own order.
        std::vector<uint32_t> shuffled;
        const int count = n * n * 2;
        for (int k = 0; k < count; ++k)
        {
            // Slot k receives original triangle 7k mod 32: slot 1 gets 7, slot 5 gets 35 mod 32 =
            // 3.
            const int source = (k * 7) % count;  // 7 is prime to 32: a permutation
            shuffled.insert(shuffled.end(), mesh->triangles.begin() + source * 3,
                            mesh->triangles.begin() + source * 3 + 3);
        }
        // Turning the corners in a cycle keeps the winding, so the face still points up and only
        // the order of the weights changes. Slot 0 goes from (0, 5, 1) to (5, 1, 0).
        std::rotate(shuffled.begin(), shuffled.begin() + 1, shuffled.begin() + 3);  // (a, c, b) -> (c, b, a)
        mesh->triangles = shuffled;
        GameObject* ground = MeshObject("ground", mesh, Vector3(10.0f, 1.0f, -3.0f));
        ground->GetTransform().SetLocalScale(Vector3(2.0f, 1.0f, 2.0f));  // cells of 2 m
        Step();  // static geometry moved by code is picked up by the step

        struct Probe
        {
            float x, z;         // grid coordinates (cells)
            int originalIndex;  // triangle in the unshuffled grid
        } probes[] = {
            {0.25f, 0.25f, 0},              // cell (0,0), near half
            {0.75f, 0.75f, 1},              // cell (0,0), far half
            {2.5f, 1.2f, 2 * (1 * n + 2)},  // cell (2,1), near half
            {3.9f, 3.9f, 2 * (3 * n + 3) + 1},
            {1.0f / 3.0f, 1.0f / 3.0f, 0},  // the centroid of triangle 0
        };
        for (const Probe& p : probes)
        {
            // Probes are given in cells and carried to world space by the ground's transform:
            // (0.25, 5, 0.25) becomes (10.5, 6, -2.5). The height isn't scaled and the surface
            // lies at y = 1, hence the distance of 5 below.
            const Vector3 above = ground->GetTransform().TransformPoint(Vector3(p.x, 5.0f, p.z));
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(above, Vector3::Down(), hit));
            int expected = -1;
            // Searches for the slot the original triangle was moved to. Original 1 sits in slot
            // 23, since 23 * 7 = 161 = 5 * 32 + 1.
            for (int k = 0; k < count; ++k)
                if ((k * 7) % count == p.originalIndex)
                    expected = k;
            EXPECT_EQ(hit.triangleIndex, expected);
            EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
            EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
            EXPECT_NEAR(
                hit.barycentricCoordinate.x + hit.barycentricCoordinate.y + hit.barycentricCoordinate.z, 1.0f,
                1e-5f);
            // A sum of 1 would also hold for weights in the wrong order; rebuilding the point from
            // them shows whether each one goes with its own corner.
            const Vector3 rebuilt = FromWeights(*mesh, ground->GetTransform(), hit);
            EXPECT_NEAR(rebuilt.x, hit.point.x, 1e-4f);
            EXPECT_NEAR(rebuilt.z, hit.point.z, 1e-4f);
            EXPECT_EQ(hit.collider, ground->GetComponent<Collider>());
            EXPECT_EQ(hit.rigidbody, nullptr);
        }
        // At the centroid all weights are a third.
        RaycastHit centre;
        ASSERT_TRUE(Physics::Raycast(ground->GetTransform().TransformPoint(Vector3(1.0f / 3, 5, 1.0f / 3)),
                                     Vector3::Down(), centre));
        // Equal weights don't depend on the corner order, so this checks their values apart from
        // the turned triangle. The third follows from the sum checked above.
        EXPECT_NEAR(centre.barycentricCoordinate.x, 1.0f / 3, 1e-4f);
        EXPECT_NEAR(centre.barycentricCoordinate.y, 1.0f / 3, 1e-4f);
    }
}

TEST_F(PhysicsTest, MeshTrianglesAreOneSidedForRays)
{
    MeshObject("ground", Grid(2, 1.0f, IndexFormat::UInt16));
    EXPECT_TRUE(Physics::Raycast(Vector3(0.5f, 1.0f, 0.5f), Vector3::Down()));
    // The same spot as the ray above, approached from below.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, -1.0f, 0.5f), Vector3::Up()))
        << "the back face lets the ray by";
}

TEST_F(PhysicsTest, CastsThatStartInsideAColliderFollowTheDocumentedRules)
{
    GameObject* car = Box("car", Vector3::Zero(), Vector3(2.0f, 1.0f, 4.0f));
    GameObject* wall = Box("wall", Vector3(0.0f, 0.0f, 10.0f), Vector3(10.0f, 10.0f, 1.0f));
    GameObject* ball = Sphere("ball", Vector3(0.0f, 0.0f, -10.0f), 1.0f);
    GameObject* pole = GameObject::Create("pole");
    pole->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    pole->AddComponent<CapsuleCollider>();

    // A ray from inside passes out of the shape and meets what lies beyond.
    RaycastHit hit;
    // The origin is the car's centre. The wall's near face is at 10 - 0.5 = 9.5, and the car's own
    // front face at z = 2 must not be reported on the way out.
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);
    // Nothing lies above the ball, so a hit could only be its own surface seen from within.
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f, 0.0f, -10.0f), Vector3::Up())) << "from inside the ball";
    EXPECT_FALSE(Physics::Raycast(Vector3(10.0f, 0.5f, 0.0f), Vector3::Right())) << "from inside the capsule";
    ASSERT_TRUE(Physics::Raycast(Vector3(10.0f, 5.0f, 0.0f), Vector3::Down(), hit));
    // Starting at y = 5 and travelling 4 puts the top at y = 1, which also shows that the start at
    // y = 0.5 above was inside the capsule.
    EXPECT_NEAR(hit.distance, 4.0f, 1e-4f) << "the capsule's top cap, from outside";

    // Shape casts that start overlapping hit at distance 0, facing back along the cast.
    const Vector3 origin(0.2f, 0.1f, 0.3f);
    // The whole sphere starts within the car, so no surface point is a natural contact; the origin
    // stands in as the hit point and the reversed direction as the normal.
    ASSERT_TRUE(Physics::SphereCast(origin, 0.3f, Vector3::Forward(), hit, 20.0f));
    EXPECT_EQ(hit.collider, car->GetComponent<Collider>());
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.point, origin);
    EXPECT_EQ(hit.normal, Vector3::Back());
    ASSERT_TRUE(Physics::BoxCast(origin, Vector3(0.1f, 0.1f, 0.1f), Vector3::Right(), hit));
    // A different cast direction shows that the normal follows the cast and not the car's nearest
    // face.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.normal, Vector3::Left());

    // Leaving the car's layer out of the mask, as the wheel casts do, finds the wall.
    car->SetLayer(8);
    // Bit 8 is cleared and the other layers stay in, so the overlap with the car no longer ends
    // the cast at distance 0.
    ASSERT_TRUE(Physics::SphereCast(origin, 0.3f, Vector3::Forward(), hit, 20.0f, ~(1 << 8)));
    EXPECT_EQ(hit.collider, wall->GetComponent<Collider>());
    // Distance is the travel of the centre: from z = 0.3 to 9.5 - 0.3 = 9.2, which is 8.9. The hit
    // point lies on the wall's face, not at the centre.
    EXPECT_NEAR(hit.distance, 9.5f - 0.3f - 0.3f, 1e-3f);
    EXPECT_NEAR(hit.point.z, 9.5f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-3f);
    (void)ball;
}

TEST_F(PhysicsTest, SphereCastOnAMeshMeetsFacesEdgesAndCornersExactly)
{
    MeshObject("road", Grid(4, 5.0f, IndexFormat::UInt32));  // 20 m square from the origin
    // Expected values come from where a sphere of radius 0.5 first touches y = 0. Over a face the
    // centre stops at 0.5, so it travels 4.5. At the corner the horizontal offset squared is 0.09
    // + 0.09 = 0.18, which leaves a height of sqrt(0.07), about 0.265, and a travel of about
    // 4.735. The normal runs from the contact to the centre, divided by the radius.
    struct Case
    {
        const char* name;
        Vector3 origin;
        float distance;  // travel of the centre
        Vector3 normal;
    } cases[] = {
        {"face", Vector3(3.0f, 5.0f, 7.0f), 4.5f, Vector3(0.0f, 1.0f, 0.0f)},
        // 0.3 m beyond the x = 0 border: it touches the edge when the centre is 0.4 m above it.
        {"edge", Vector3(-0.3f, 5.0f, 7.0f), 4.6f, Vector3(-0.6f, 0.8f, 0.0f)},
        {"corner", Vector3(-0.3f, 5.0f, -0.3f), 5.0f - std::sqrt(0.25f - 0.18f),
         Vector3(-0.3f, std::sqrt(0.25f - 0.18f), -0.3f) / 0.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(c.origin, 0.5f, Vector3::Down(), hit, 10.0f));
        EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
        EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-5f);
        EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-5f);
        EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-5f);
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
        // An edge or corner may belong to more than one triangle, so the test asks for a valid
        // index and not for a particular one.
        EXPECT_GE(hit.triangleIndex, 0);
        // Stopping 0.01 short of the contact must miss, which shows that the maximum distance
        // limits the centre's travel.
        EXPECT_FALSE(Physics::SphereCast(c.origin, 0.5f, Vector3::Down(), hit, c.distance - 0.01f))
            << "too short";
    }
    RaycastHit hit;
    // Mesh faces are one-sided for sphere casts too.
    EXPECT_FALSE(Physics::SphereCast(Vector3(3.0f, -5.0f, 7.0f), 0.5f, Vector3::Up(), hit, 10.0f))
        << "from behind";
    // Starting in the road: distance 0, and the triangle under the centre.
    ASSERT_TRUE(Physics::SphereCast(Vector3(1.0f, 0.2f, 1.0f), 0.5f, Vector3::Down(), hit, 10.0f));
    // The centre is 0.2 above the road, less than the radius of 0.5, so the cast begins in
    // contact.
    EXPECT_EQ(hit.distance, 0.0f);
    EXPECT_EQ(hit.normal, Vector3::Up());
    // Within cell (0, 0) the point has x + z = 2, less than the cell size of 5, so it lies in the
    // near half, triangle 0.
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_NEAR(hit.barycentricCoordinate.x, 0.6f, 1e-5f);  // (1, 1) of a 5 m cell: a 0.6, c 0.2, b 0.2
}

TEST_F(PhysicsTest, BoxCastIsOrientedByItsRotation)
{
    Box("post", Vector3(0.0f, 0.0f, 1.5f), Vector3(0.2f, 0.2f, 0.2f));
    // Unturned, the box covers z from -2 to 2 and sweeps over the post at z 1.4 to 1.6. A yaw of
    // 90 degrees swaps the sides, so z reaches only to 1 and the box passes by.
    const Vector3 halfExtents(1.0f, 0.01f, 2.0f);  // long along z until turned
    struct Case
    {
        float yaw;
        bool hits;
    } cases[] = {{0.0f, true}, {90.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.yaw);
        RaycastHit hit;
        const bool found = Physics::BoxCast(Vector3(0.0f, 3.0f, 0.0f), halfExtents, Vector3::Down(), hit,
                                            Quaternion::Euler(0.0f, c.yaw, 0.0f), 10.0f);
        EXPECT_EQ(found, c.hits);
        if (found)
        {
            // The start height less the post's half height and the box's own: 2.89.
            EXPECT_NEAR(hit.distance, 3.0f - 0.1f - 0.01f, 2e-3f);
        }
    }
}

TEST_F(PhysicsTest, QueriesHitTriggersUnlessToldAndHonourTheLayerMask)
{
    // The mud fills y from 0 to 1 and the ground's top is at y = 0, so a cast from above meets the
    // mud first and reaches the ground only when the mud is filtered out.
    GameObject* mud = Zone("mud", Vector3(0.0f, 0.5f, 0.0f), Vector3(4.0f, 1.0f, 4.0f));
    mud->SetLayer(10);
    GameObject* ground = Box("ground", Vector3(0.0f, -0.5f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
    struct Case
    {
        const char* name;
        int mask;
        QueryTriggerInteraction triggers;
        // Null means that the query must find nothing.
        GameObject* expected;
    } cases[] = {
        {"everything", Physics::kAllLayers, QueryTriggerInteraction::Collide, mud},
        {"triggers ignored", Physics::kAllLayers, QueryTriggerInteraction::Ignore, ground},
        {"mud layer left out", ~(1 << 10), QueryTriggerInteraction::Collide, ground},
        {"mud layer only", 1 << 10, QueryTriggerInteraction::Collide, mud},
        {"nothing", 0, QueryTriggerInteraction::Collide, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool found =
            Physics::Raycast(Vector3(0.0f, 10.0f, 0.0f), Vector3::Down(), hit, 20.0f, c.mask, c.triggers);
        EXPECT_EQ(found, c.expected != nullptr);
        if (found)
        {
            EXPECT_EQ(&hit.collider->GetGameObject(), c.expected);
        }
        RaycastHit sphereHit;
        EXPECT_EQ(Physics::SphereCast(Vector3(0.0f, 10.0f, 0.0f), 0.2f, Vector3::Down(), sphereHit, 20.0f,
                                      c.mask, c.triggers),
                  c.expected != nullptr);
        // The sphere reaches from y = -0.2 to 0.4 and so touches both mud and ground. The ground
        // may be in the list as well, which is why the check below counts the mud alone and not
        // the list's size.
        const std::vector<Collider*> inside =
            Physics::OverlapSphere(Vector3(0.0f, 0.1f, 0.0f), 0.3f, c.mask, c.triggers);
        EXPECT_EQ(std::count(inside.begin(), inside.end(), mud->GetComponent<Collider>()),
                  c.expected == mud ? 1 : 0);
    }
}

TEST_F(PhysicsTest, RaycastAllGivesEachColliderOnceNearestFirst)
{
    // Creation order is the reverse of the expected order, so a list that merely followed creation
    // would fail.
    for (int i = 3; i >= 1; --i)  // made far to near
        Box("wall" + std::to_string(i), Vector3(0.0f, 0.0f, 3.0f * static_cast<float>(i)),
            Vector3(4.0f, 4.0f, 1.0f));
    const std::vector<RaycastHit> hits = Physics::RaycastAll(Vector3::Zero(), Vector3::Forward(), 100.0f);
    ASSERT_EQ(hits.size(), 3u);
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ(hits[static_cast<size_t>(i)].collider->GetGameObject().Name(),
                  "wall" + std::to_string(i + 1));
        // The near faces are at 2.5, 5.5 and 8.5.
        EXPECT_NEAR(hits[static_cast<size_t>(i)].distance, 3.0f * static_cast<float>(i + 1) - 0.5f, 1e-4f);
    }
    // A limit of 5 reaches the face at 2.5 but not the one at 5.5.
    EXPECT_EQ(Physics::RaycastAll(Vector3::Zero(), Vector3::Forward(), 5.0f).size(), 1u);
}

TEST_F(PhysicsTest, OverlapsListCollidersInCreationOrder)
{
    // One static box and one sphere with a body, whose near sides are at x = 0.5 and x = -0.5; the
    // list must mix both kinds in creation order.
    GameObject* a = Box("a", Vector3(1.0f, 0.0f, 0.0f), Vector3::One());
    GameObject* b = Sphere("b", Vector3(-1.0f, 0.0f, 0.0f), 0.5f, 1.0f);
    Box("far", Vector3(10.0f, 0.0f, 0.0f), Vector3::One());
    const std::vector<Collider*> expected = {a->GetComponent<Collider>(), b->GetComponent<Collider>()};
    EXPECT_EQ(Physics::OverlapSphere(Vector3::Zero(), 1.0f), expected);
    // The box given by half extents spans x from -0.8 to 0.8 and so reaches both objects. Turned
    // by 90 degrees its long side lies along z, and x reaches only 0.1.
    EXPECT_EQ(Physics::OverlapBox(Vector3::Zero(), Vector3(0.8f, 0.1f, 0.1f)), expected);
    EXPECT_TRUE(
        Physics::OverlapBox(Vector3::Zero(), Vector3(0.8f, 0.1f, 0.1f), Quaternion::Euler(0, 90, 0)).empty());
}

TEST_F(PhysicsTest, QueriesSeeMovedBodiesAndMovedStaticGeometryAtOnce)
{
    GameObject* wall = Box("wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
    GameObject* door = Box("door", Vector3(0.0f, 0.0f, 8.0f), Vector3(4.0f, 4.0f, 1.0f), 10.0f);
    // A kinematic body isn't pulled by gravity, so the door keeps its place through the Step below
    // and the final distance stays exact.
    door->GetComponent<RigidBody>()->SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetGameObject(), wall);

    wall->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
    // The door's near face is now at 2.5 and the wall's at 49.5, with no Step since the move.
    door->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 3.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 20.0f));
    EXPECT_EQ(&hit.collider->GetGameObject(), door) << "the body at once";
    door->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 30.0f));
    // Both faces are now beyond 20. A wall still remembered at its old place would be hit at 4.5.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20.0f))
        << "the static wall is gone too";
    // The answer must be the same once a step has run.
    Step();
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 20.0f));
    ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f));
    EXPECT_EQ(&hit.collider->GetGameObject(), door);
    EXPECT_NEAR(hit.distance, 29.5f, 1e-4f);
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeIsHitAtItsNewPlaceByTheNextQuery)
{
    // The cases reach the same kind of change by different routes: position, rotation about a
    // pivot, scale, parent, trigger and mesh. The turn carries the box from z = 5 to 8.5 + 3.5 =
    // 12, and the growth widens its half width from 1 to 4, so x runs from -1 to 7 and covers the
    // ray.
    struct Case
    {
        const char* name;
        // A function and not an object, because the loop calls Reset before each case and the
        // object has to be made after that.
        std::function<GameObject*()> make;      // a static collider
        float before;                           // where a ray along +z from the origin meets it; 0: missed
        std::function<void(GameObject&)> move;  // by code, between steps
        float after;
    } cases[] = {
        {"box moved", [] { return Box("box", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f)); }, 4.0f,
         [](GameObject& o) { o.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 12.0f)); }, 11.0f},
        {"box turned about a far pivot",
         [] { return Box("box", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f)); }, 4.0f,
         [](GameObject& o)
         { o.GetTransform().RotateAround(Vector3(0.0f, 0.0f, 8.5f), Vector3::Up(), 180.0f); },
         11.0f},
        {"box grown onto the ray",
         [] { return Box("box", Vector3(3.0f, 0.0f, 12.0f), Vector3(2.0f, 2.0f, 2.0f)); }, 0.0f,
         [](GameObject& o) { o.GetTransform().SetLocalScale(Vector3(4.0f, 1.0f, 1.0f)); }, 11.0f},
        {"box under a moved parent",
         []
         {
             GameObject* parent = GameObject::Create("parent");
             return Box("box", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f), 0.0f,
                        &parent->GetTransform());
         },
         4.0f, [](GameObject& o) { o.GetTransform().Parent()->SetPosition(Vector3(0.0f, 0.0f, 7.0f)); },
         11.0f},
        {"trigger moved", [] { return Zone("zone", Vector3(0.0f, 0.0f, 5.0f), Vector3(2.0f, 2.0f, 2.0f)); },
         4.0f, [](GameObject& o) { o.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 12.0f)); }, 11.0f},
        {"mesh moved",
         []
         {
             // Stood up facing -z: x and y from -1 to 1 at z = 5.
             GameObject* wall =
                 MeshObject("wall", Grid(1, 2.0f, IndexFormat::UInt16), Vector3(-1.0f, -1.0f, 5.0f));
             // The turn takes the grid's +z side to +y and its upward normal to -z. The ray along
             // +z then meets the front face; the back face would let it through.
             wall->GetTransform().SetRotation(Quaternion::Euler(-90.0f, 0.0f, 0.0f));
             return wall;
         },
         5.0f, [](GameObject& o) { o.GetTransform().SetPosition(Vector3(-1.0f, -1.0f, 12.0f)); }, 12.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        GameObject* object = c.make();
        Step();  // in the world, and the next query has nothing new to pick up
        RaycastHit hit;
        const bool seen = Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f);
        EXPECT_EQ(seen, c.before > 0);
        if (seen)
        {
            EXPECT_NEAR(hit.distance, c.before, 1e-3f);
        }
        c.move(*object);
        for (int again = 0; again < 2; ++again)  // the second query finds nothing moved since the first
        {
            SCOPED_TRACE(again);
            ASSERT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f));
            EXPECT_EQ(&hit.collider->GetGameObject(), object);
            EXPECT_NEAR(hit.distance, c.after, 1e-3f);
            EXPECT_NEAR(hit.point.z, c.after, 1e-3f);
            // Stops half a metre short of the new place. A collider left behind at its old place,
            // at 4 or 5, would still be hit.
            EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), c.after - 0.5f));
        }
    }
}

TEST_F(PhysicsTest, InEditModeQueriesSeeEveryChangeAtOnce)
{
    // There is no Step in this test, so nothing but the queries themselves can bring the world up
    // to date.
    Runtime::SetPlaying(false);  // level tools
    GameObject* wall = Box("wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
    MeshPtr mesh = Grid(2, 1.0f, IndexFormat::UInt32);
    MeshObject("ground", mesh);
    EXPECT_TRUE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f));
    wall->GetTransform().SetPosition(Vector3(0.0f, 0.0f, 50.0f));
    // The ray also runs along the ground mesh's own plane at y = 0, which must not count as a hit.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), 10.0f));
    for (Vector3& v : mesh->vertices)
        v.y = 3.0f;
    // The vertices were edited in place, so the mesh has to be told that its contents changed.
    mesh->MarkChanged();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);
}

TEST_F(PhysicsTest, BadQueryInputIsRefusedWithAnError)
{
    Box("wall", Vector3(0.0f, 0.0f, 5.0f), Vector3(4.0f, 4.0f, 1.0f));
    // Opened after the scene is built, so the count covers the five calls below.
    LogCapture capture;
    RaycastHit hit;
    // The wall stands in the path of these casts, so a false result comes from the refused input
    // and not from empty space. The inputs are a zero direction, a negative distance, a negative
    // radius and a box with a zero half extent.
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Zero(), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3::Zero(), Vector3::Forward(), hit, -1.0f));
    EXPECT_FALSE(Physics::SphereCast(Vector3::Zero(), -0.5f, Vector3::Forward(), hit));
    EXPECT_FALSE(Physics::BoxCast(Vector3::Zero(), Vector3(1.0f, 0.0f, 1.0f), Vector3::Forward(), hit));
    // Layers run from 0 to 31, so 32 is just out of range. Only the log shows the refusal here.
    Physics::IgnoreLayerCollision(3, 32);
    EXPECT_EQ(capture.Count(LogLevel::Error), 5u);
}

}  // namespace
}  // namespace physicstest
