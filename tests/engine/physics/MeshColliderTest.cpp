/*
 * Checks a mesh collider on a slope, under edits to a live mesh, with unusable meshes and with
 * queries on a large one. The large test keeps its own world-space copy of the triangles, searches
 * it one by one with NearestFrontHit and DistanceToMesh, and compares the answers with the
 * engine's raycasts, sphere casts and overlaps. Tests that loop over cases call Reset at the start
 * of each pass and then build that case's scene.
 */
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/base/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/support/Lcg.h"

namespace physicstest
{
namespace
{

using namespace engine;

class MeshColliderTest : public PhysicsFixture
{
};

// Corners in world space, in the mesh's winding order, which the facing test relies on.
struct WorldTriangle
{
    Vector3 a, b, c;
};

// Nearest front-facing hit along the ray (lowest index on a tie), in double precision; -1 when none.
int NearestFrontHit(const std::vector<WorldTriangle>& triangles, const Vector3& origin,
                    const Vector3& direction, double& distance)
{
    int best = -1;
    distance = std::numeric_limits<double>::infinity();
    for (size_t t = 0; t < triangles.size(); ++t)
    {
        // Solves origin + hit * direction = a + u * e1 + v * e2 by cross products. For a ray
        // straight down from (0.25, 5, 0.25) onto a = (0, 0, 0), b = (0, 0, 1), c = (1, 0, 0), det
        // is 1, u and v are 0.25 and hit is 5.
        const WorldTriangle& w = triangles[t];
        const double e1[3] = {double(w.b.x) - w.a.x, double(w.b.y) - w.a.y, double(w.b.z) - w.a.z};
        const double e2[3] = {double(w.c.x) - w.a.x, double(w.c.y) - w.a.y, double(w.c.z) - w.a.z};
        const double d[3] = {direction.x, direction.y, direction.z};
        const double p[3] = {d[1] * e2[2] - d[2] * e2[1], d[2] * e2[0] - d[0] * e2[2],
                             d[0] * e2[1] - d[1] * e2[0]};
        // Positive only when the direction runs against the normal e1 x e2; the negated test below
        // also drops a NaN.
        const double det = e1[0] * p[0] + e1[1] * p[1] + e1[2] * p[2];
        if (!(det > 0))
            continue;  // edge-on or seen from behind
        const double s[3] = {double(origin.x) - w.a.x, double(origin.y) - w.a.y, double(origin.z) - w.a.z};
        const double u = (s[0] * p[0] + s[1] * p[1] + s[2] * p[2]) / det;
        const double q[3] = {s[1] * e1[2] - s[2] * e1[1], s[2] * e1[0] - s[0] * e1[2],
                             s[0] * e1[1] - s[1] * e1[0]};
        const double v = (d[0] * q[0] + d[1] * q[1] + d[2] * q[2]) / det;
        const double hit = (e2[0] * q[0] + e2[1] * q[1] + e2[2] * q[2]) / det;
        // Outside the triangle, behind the origin, or no nearer than the best so far; refusing
        // equal distances keeps the lowest index on a tie.
        if (u < 0 || v < 0 || u + v > 1 || hit < 0 || hit >= distance)
            continue;
        distance = hit;
        best = static_cast<int>(t);
    }
    return best;
}

// Finds which part of the triangle lies nearest p: a corner, an edge or the inside. The tests run
// in order and each returns at once, so the last lines can take p to project inside.
Vector3 ClosestOnTriangle(const Vector3& p, const WorldTriangle& w)
{
    const Vector3 ab = w.b - w.a, ac = w.c - w.a, ap = p - w.a;
    const float d1 = Vector3::Dot(ab, ap), d2 = Vector3::Dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return w.a;
    const Vector3 bp = p - w.b;
    const float d3 = Vector3::Dot(ab, bp), d4 = Vector3::Dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return w.b;
    // vc, vb and va are the unscaled weights of c, b and a; one at or below zero puts p on or
    // beyond the opposite edge. With a = (0, 0, 0), b = (1, 0, 0), c = (0, 0, 1) and p = (0.5, 2,
    // -1), d1 is 0.5, d3 is -0.5 and vc is -1, so the answer is (0.5, 0, 0) on ab.
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return w.a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - w.c;
    const float d5 = Vector3::Dot(ab, cp), d6 = Vector3::Dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return w.c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return w.a + ac * (d2 / (d2 - d6));
    // d4 - d3 and d5 - d6 measure p along bc from either end; both at least zero means it falls
    // between b and c.
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return w.b + (w.c - w.b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return w.a + ab * (vb * denominator) + ac * (vc * denominator);
}

float DistanceToMesh(const std::vector<WorldTriangle>& triangles, const Vector3& p)
{
    float best = std::numeric_limits<float>::infinity();
    for (const WorldTriangle& w : triangles)
        best = std::min(best, Vector3::Distance(p, ClosestOnTriangle(p, w)));
    return best;
}

TEST_F(MeshColliderTest, BoxComesToRestOnASlopeOnlyWithFriction)
{
    struct Case
    {
        float friction;
        bool rests;
    } cases[] = {{0.6f, true}, {0.0f, false}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.friction);
        Reset();
        // 20 degrees: tan = 0.36, below 0.6.
        GameObject* slope =
            MeshObject("slope", Grid(8, 2.0f, IndexFormat::UInt16), Vector3(-8.0f, 0.0f, -8.0f));
        slope->GetTransform().RotateAround(Vector3::Zero(), Vector3::Right(), -20.0f);
        PhysicsMaterial material;
        material.friction = c.friction;
        slope->GetComponent<Collider>()->SetMaterial(material);
        GameObject* crate = Box("crate", Vector3(0.0f, 1.5f, 0.0f), Vector3::One(), 10.0f);
        crate->GetTransform().SetRotation(Quaternion::Euler(-20.0f, 0.0f, 0.0f));
        // On both surfaces, so that neither brings its own default friction into the contact.
        crate->GetComponent<Collider>()->SetMaterial(material);
        Step(50);  // dropped and settled
        const Vector3 settled = crate->GetTransform().Position();
        Step(100);
        const float travel = Vector3::Distance(crate->GetTransform().Position(), settled);
        auto* body = crate->GetComponent<RigidBody>();
        if (c.rests)
        {
            EXPECT_LT(travel, 0.05f);
            EXPECT_LT(body->Velocity().Magnitude(), 0.05f);
        }
        else
        {
            // Without friction the pull along the slope is 9.81 * sin 20, about 3.4 m/s2, so the
            // crate keeps gaining speed.
            EXPECT_GT(travel, 2.0f);
            EXPECT_LT(crate->GetTransform().Position().y, settled.y) << "slides down, not up";
        }
    }
}

TEST_F(MeshColliderTest, ReplacingOrEditingTheMeshRebuildsTheShape)
{
    MeshPtr low = Grid(2, 1.0f, IndexFormat::UInt32);
    GameObject* ground = MeshObject("ground", low);
    auto* collider = ground->GetComponent<MeshCollider>();
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);

    // Each version of the ground gets its own height, so the hit height tells which one the query
    // saw.
    MeshPtr high = Grid(2, 1.0f, IndexFormat::UInt16);
    for (Vector3& v : high->vertices)
        v.y = 2.0f;
    collider->SetSharedMesh(high);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);

    for (Vector3& v : high->vertices)
        v.y = 3.0f;
    high->MarkChanged();  // no transform moves: the query still looks at the meshes
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);
    for (Vector3& v : high->vertices)
        v.y = 4.0f;
    high->MarkChanged();
    Step();  // and so does the step
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 4.0f, 1e-5f);

    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down()));
}

// The collider reads the mesh's own arrays: whatever the game does to them between steps, no query or
// step may read memory they no longer own (the asan build catches it), and the next one sees the edit.
TEST_F(MeshColliderTest, ArraysMovedOrDroppedUnderALiveColliderAreNeverReadStale)
{
    struct Case
    {
        const char* name;
        float scale;                                // of the ground object: 1 reads the mesh's vertices
        std::function<void(MeshCollider&)> change;  // made between two frames, the caller's pointer dropped
        float heightAfter;                          // the ground's height under the probe afterwards (m)
        bool hitAfter;
    };
    // Copies the vertices, lifts the copy and swaps it in, so the mesh's array lives at a new
    // address.
    auto raise = [](MeshCollider& c, float y)
    {
        Mesh& mesh = *c.SharedMesh();
        std::vector<Vector3> moved(mesh.vertices);
        for (Vector3& v : moved)
            v.y = y;
        mesh.vertices.swap(moved);  // the old array is freed here, with no MarkChanged
    };
    const Case cases[] = {
        {"vertices reallocated", 1.0f, [&](MeshCollider& c) { raise(c, 1.5f); }, 1.5f, true},
        {"vertices reallocated under a scaled copy", 2.0f, [&](MeshCollider& c) { raise(c, 1.5f); }, 0.0f,
         true},  // the scaled copy does not follow an unmarked edit: only a marked one rebuilds it
        {"indices reallocated", 1.0f,
         [](MeshCollider& c)
         {
             std::vector<uint32_t> moved(c.SharedMesh()->triangles);
             c.SharedMesh()->triangles.swap(moved);
         },
         0.0f, true},
        {"vertices emptied", 1.0f,
         [](MeshCollider& c)
         {
             // clear alone keeps the buffer, so the shrink asks for it to be given back as well.
             c.SharedMesh()->vertices.clear();
             c.SharedMesh()->vertices.shrink_to_fit();
         },
         0.0f, false},
        {"indices grown past their capacity", 1.0f,
         [](MeshCollider& c)
         {
             std::vector<uint32_t>& t = c.SharedMesh()->triangles;
             // Asking for one more than the capacity forces a new buffer; the insert might
             // otherwise fit in the old one.
             t.reserve(t.capacity() + 1);
             t.insert(t.end(), {0u, 2u, 1u});  // the first triangle again
         },
         0.0f, true},
        {"replaced by a recoloured copy, the old mesh freed", 1.0f,
         [](MeshCollider& c)
         {
             auto copy = std::make_shared<Mesh>(*c.SharedMesh());
             copy->colors.assign(copy->vertices.size(), Color(1, 0, 0, 1));
             c.SetSharedMesh(copy);  // keeps the tree; the only other owner went with the test's pointer
         },
         0.0f, true},
        {"replaced by nothing", 1.0f, [](MeshCollider& c) { c.SetSharedMesh(nullptr); }, 0.0f, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        GameObject* ground = MeshObject("ground", Grid(4, 1.0f, IndexFormat::UInt16));
        ground->GetTransform().SetLocalScale(Vector3(c.scale, 1.0f, c.scale));
        // With half its height below the centre, the crate starts 0.1 m above the ground and drops
        // onto it.
        GameObject* crate = Box("crate", Vector3(1.0f * c.scale, 0.6f, 1.0f * c.scale), Vector3::One(), 1.0f);
        Step(5);  // resting on the ground: every step reads its triangles
        auto& collider = *ground->GetComponent<MeshCollider>();
        c.change(collider);
        Step(2);
        // Clear of the crate, which spans 0.5 to 1.5 in x and z at scale 1 while the probe is at
        // 2.5, so the ray tests the ground alone.
        const Vector3 probe(2.5f * c.scale, 5.0f, 2.5f * c.scale);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(probe, Vector3::Down(), hit), c.hitAfter);
        RaycastHit cast;  // a cast reads the hit triangle's corners through the collider's own arrays
        ASSERT_EQ(Physics::BoxCast(probe, Vector3(0.1f, 0.1f, 0.1f), Vector3::Down(), cast), c.hitAfter);
        if (c.hitAfter)
        {
            EXPECT_NEAR(hit.point.y, c.heightAfter, 1e-5f);
            EXPECT_NEAR(cast.point.y, c.heightAfter, 1e-3f);
            for (Vector3& v : collider.SharedMesh()->vertices)
                v.y = 0.25f;
            collider.SharedMesh()->MarkChanged();  // and a marked edit always reaches the tree
            ASSERT_TRUE(Physics::Raycast(probe, Vector3::Down(), hit));
            EXPECT_NEAR(hit.point.y, 0.25f, 1e-5f);
        }
        Step(2);
        // A step that read freed vertices could put garbage or NaN into the contacts and so into
        // the crate's position.
        EXPECT_TRUE(std::isfinite(crate->GetTransform().Position().y));
    }
}

TEST_F(MeshColliderTest, UnusableMeshesAreReportedAndCollideWithNothing)
{
    // Each row spoils a good 2 x 2 grid in one way and names the log level and text the collider
    // must answer with. The oversized row fills its list with index 4, a valid vertex, so the
    // count alone is wrong.
    struct Case
    {
        const char* name;
        std::function<void(Mesh&)> spoil;
        LogLevel level;
        const char* fragment;
    } cases[] = {
        {"index past the vertices", [](Mesh& m) { m.triangles[4] = 99; }, LogLevel::Error,
         "index 99 at position 4"},
        {"index past the vertices in a triangle added last",
         [](Mesh& m) {
             // The grid has 9 vertices and 24 indices, so the new triangle takes positions 24 to
             // 26 and its 9 is one past the last vertex, 8.
             m.triangles.insert(m.triangles.end(), {0, 1, 9});
         },
         LogLevel::Error, "index 9 at position 26"},
        {"NaN vertex", [](Mesh& m) { m.vertices[1].x = std::numeric_limits<float>::quiet_NaN(); },
         LogLevel::Error, "has a non-finite vertex"},
        {"infinite last vertex",
         [](Mesh& m) { m.vertices.back().z = -std::numeric_limits<float>::infinity(); }, LogLevel::Error,
         "has a non-finite vertex"},
        {"ragged index list", [](Mesh& m) { m.triangles.pop_back(); }, LogLevel::Error,
         "not a multiple of 3"},
        {"no triangles", [](Mesh& m) { m.triangles.clear(); }, LogLevel::Warning, "has no triangles"},
        {"more triangles than a shape holds", [](Mesh& m) { m.triangles.resize(3 * ((1u << 21) + 1), 4u); },
         LogLevel::Error, "2097153 triangles, more than a collision shape's 2097152"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        MeshPtr mesh = Grid(2, 1.0f, IndexFormat::UInt32);
        c.spoil(*mesh);
        LogCapture capture;
        MeshObject("ground", mesh);
        // Checked before any query or step: the report comes while the object is made, and just
        // once.
        EXPECT_EQ(capture.Count(c.level), 1u);
        EXPECT_TRUE(capture.Contains(c.fragment));
        EXPECT_TRUE(capture.Contains("'ground'"));
        EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down()));
    }
}

// The collider's tree must neither lose nor invent triangles: rays, casts and overlaps on a bumpy, jittered,
// shuffled mesh agree with testing every triangle in turn.
TEST_F(MeshColliderTest, QueriesOnALargeMeshAgreeWithTestingEveryTriangle)
{
    for (IndexFormat format : {IndexFormat::UInt16, IndexFormat::UInt32})
    {
        SCOPED_TRACE(format == IndexFormat::UInt16 ? "16-bit" : "32-bit");
        Reset();
        const int n = 48;  // 4,608 triangles on a 24 m square
        const float size = 0.5f * static_cast<float>(n);
        MeshPtr mesh = Grid(n, 0.5f, format);
        testsupport::Lcg random(12345);
        for (Vector3& v : mesh->vertices)
        {
            v.x += random.Next(-0.15f, 0.15f);
            v.z += random.Next(-0.15f, 0.15f);
            // Taken after x and z have moved, so the height follows the wave at the vertex's final
            // place.
            v.y = 1.5f * std::sin(0.3f * v.x) * std::cos(0.23f * v.z) + random.Next(-0.1f, 0.1f);
        }
        // Shuffled, each triangle's corners turned round (same winding): hits must follow the mesh's order.
        const size_t count = mesh->triangles.size() / 3;
        std::vector<uint32_t> shuffled;
        for (size_t k = 0; k < count; ++k)
        {
            // Sharing no factor with the count, the stride visits each triangle once: k = 1 takes
            // 4099, k = 2 takes 8198 - 4608 = 3590.
            const size_t t = (k * 4099) % count;  // 4099 is prime to 4,608
            // A turn of 1 lists corners 1, 2, 0: another first corner, the same facing.
            const size_t turn = k % 3;
            for (size_t corner = 0; corner < 3; ++corner)
                shuffled.push_back(mesh->triangles[3 * t + (corner + turn) % 3]);
        }
        mesh->triangles = shuffled;
        GameObject* ground = MeshObject("ground", mesh, Vector3(3.0f, 1.0f, -2.0f));
        ground->GetTransform().SetRotation(Quaternion::Euler(4.0f, 30.0f, -3.0f));
        ground->GetTransform().SetLocalScale(Vector3(1.2f, 0.8f, 1.1f));
        const Transform& transform = ground->GetTransform();
        std::vector<WorldTriangle> world(count);
        for (size_t t = 0; t < count; ++t)
            world[t] = {transform.TransformPoint(mesh->vertices[mesh->triangles[3 * t]]),
                        transform.TransformPoint(mesh->vertices[mesh->triangles[3 * t + 1]]),
                        transform.TransformPoint(mesh->vertices[mesh->triangles[3 * t + 2]])};
        // Picks a spot at least 4 m of mesh space in from the edges and lifts it in world space. A
        // ray from 8 m up leaning 0.3 drifts about 2.4 m per axis on the way down, so it still
        // meets the mesh.
        auto above = [&](float height)
        {
            return transform.TransformPoint(
                       Vector3(random.Next(4.0f, size - 4.0f), 0.0f, random.Next(4.0f, size - 4.0f))) +
                   Vector3(0.0f, height, 0.0f);
        };

        // Every triangle, straight down onto its centre (the bumps never overhang).
        int wrong = 0;
        for (size_t t = 0; t < count; ++t)
        {
            const Vector3 centre = (world[t].a + world[t].b + world[t].c) / 3.0f;
            RaycastHit hit;
            const bool found = Physics::Raycast(centre + Vector3(0.0f, 5.0f, 0.0f), Vector3::Down(), hit);
            // Aimed at the centre, a hit has weights of 1/3 each. Misses are counted, not asserted
            // one by one, so a broken tree gives one number instead of thousands of failures.
            if (!found || hit.triangleIndex != static_cast<int>(t) ||
                std::fabs(hit.barycentricCoordinate.x - 1.0f / 3.0f) > 1e-3f ||
                std::fabs(hit.barycentricCoordinate.y - 1.0f / 3.0f) > 1e-3f)
                ++wrong;
        }
        EXPECT_EQ(wrong, 0);
        for (int i = 0; i < 200; ++i)
        {
            SCOPED_TRACE(i);
            const Vector3 origin = above(8.0f);
            const Vector3 direction =
                Vector3(random.Next(-0.3f, 0.3f), -1.0f, random.Next(-0.3f, 0.3f)).Normalized();
            double expected = 0;
            const int triangle = NearestFrontHit(world, origin, direction, expected);
            ASSERT_GE(triangle, 0);
            RaycastHit hit;
            ASSERT_TRUE(Physics::Raycast(origin, direction, hit));
            EXPECT_EQ(hit.triangleIndex, triangle);
            EXPECT_NEAR(hit.distance, expected, 1e-3);
        }
        for (int i = 0; i < 80; ++i)
        {
            SCOPED_TRACE(i);
            // Straight down, from above the mesh: step to the first touch, then halve the last step.
            const float radius = 0.5f;
            const Vector3 origin = above(6.0f);
            // A sphere falling straight down can touch only triangles whose x and z bounds reach
            // into its footprint, so the rest are left out of the slow search.
            std::vector<WorldTriangle> near;
            for (const WorldTriangle& w : world)
                if (std::min({w.a.x, w.b.x, w.c.x}) < origin.x + radius &&
                    std::max({w.a.x, w.b.x, w.c.x}) > origin.x - radius &&
                    std::min({w.a.z, w.b.z, w.c.z}) < origin.z + radius &&
                    std::max({w.a.z, w.b.z, w.c.z}) > origin.z - radius)
                    near.push_back(w);
            float lo = 0.0f;
            // When this ends the sphere is clear at lo and touches at lo + 0.05.
            while (DistanceToMesh(near, origin + Vector3::Down() * (lo + 0.05f)) > radius)
                lo += 0.05f;
            float hi = lo + 0.05f;
            for (int step = 0; step < 20; ++step)
            {
                // Keeps lo clear and hi touching: the choice below picks which of the two takes
                // mid. Twenty halvings shrink 0.05 m to about 5e-8 m, far below the 2e-3
                // tolerance.
                const float mid = 0.5f * (lo + hi);
                (DistanceToMesh(near, origin + Vector3::Down() * mid) > radius ? lo : hi) = mid;
            }
            RaycastHit hit;
            ASSERT_TRUE(Physics::SphereCast(origin, radius, Vector3::Down(), hit));
            EXPECT_NEAR(hit.distance, lo, 2e-3f);
            ASSERT_GE(hit.triangleIndex, 0);
            const Vector3& w = hit.barycentricCoordinate;
            const WorldTriangle& on = world[static_cast<size_t>(hit.triangleIndex)];
            EXPECT_LT(Vector3::Distance(on.a * w.x + on.b * w.y + on.c * w.z, hit.point), 2e-3f);
            // The hit distance is how far the centre travelled, so from there the contact point
            // lies one radius away.
            EXPECT_NEAR(Vector3::Distance(hit.point, origin + Vector3::Down() * hit.distance), radius, 2e-3f);
        }
        int touching = 0;
        for (int i = 0; i < 250; ++i)
        {
            const float radius = 0.4f;
            // Heights from below to above the surface give a mix of buried, touching and clear
            // spheres; a buried one counts as clear, since the mesh is a surface with no inside.
            const Vector3 centre = above(0.0f) + Vector3(0.0f, random.Next(-1.5f, 2.5f), 0.0f);
            const float distance = DistanceToMesh(world, centre);
            if (std::fabs(distance - radius) < 0.01f)
                continue;  // too close to call for a contact test
            SCOPED_TRACE(i);
            const bool overlaps = !Physics::OverlapSphere(centre, radius).empty();
            EXPECT_EQ(overlaps, distance < radius) << distance;
            touching += overlaps ? 1 : 0;
        }
        EXPECT_GT(touching, 20) << "the overlaps tried both ways";
    }
}

TEST_F(MeshColliderTest, SixteenBitMeshWithTooManyVerticesIsBuiltWithWideIndices)
{
    MeshPtr mesh = Grid(256, 0.1f, IndexFormat::UInt16);  // 66,049 vertices
    LogCapture capture;
    MeshObject("terrain", mesh);
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(capture.Contains("built with 32-bit indices"));
    RaycastHit hit;
    // Cell 255 starts at 25.5, so the ray is 0.5 and 0.2 of the way across it; the sum is below 1,
    // on the near side of the diagonal.
    ASSERT_TRUE(Physics::Raycast(Vector3(25.55f, 1.0f, 25.52f), Vector3::Down(), hit));
    // Two triangles a cell and 256 cells a row give 131,070. In a grid numbered row by row this
    // cell's vertices lie past 65,535, so indices cut to 16 bits would miss it.
    EXPECT_EQ(hit.triangleIndex, 2 * (255 * 256 + 255));  // the far corner cell, near half
}

}  // namespace
}  // namespace physicstest
