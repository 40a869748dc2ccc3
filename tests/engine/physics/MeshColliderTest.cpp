#include "engine/physics/MeshCollider.h"

#include "engine/base/LogCapture.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace physicstest
{
namespace
{

using namespace engine;

class MeshColliderTest : public PhysicsFixture
{
};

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

    MeshPtr high = Grid(2, 1.0f, IndexFormat::UInt16);
    for (Vector3& v : high->vertices)
        v.y = 2.0f;
    collider->SetSharedMesh(high);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 2.0f, 1e-5f);

    for (Vector3& v : high->vertices)
        v.y = 3.0f;
    high->MarkChanged();
    Step();  // static geometry edited in play mode is picked up with the step
    ASSERT_TRUE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down(), hit));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-5f);

    collider->SetSharedMesh(nullptr);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down()));
}

TEST_F(MeshColliderTest, UnusableMeshesAreReportedAndCollideWithNothing)
{
    struct Case
    {
        const char* name;
        std::function<void(Mesh&)> spoil;
        LogLevel level;
        const char* fragment;
    } cases[] = {
        {"index past the vertices", [](Mesh& m) { m.triangles[4] = 99; }, LogLevel::Error,
         "index 99 at position 4"},
        {"ragged index list", [](Mesh& m) { m.triangles.pop_back(); }, LogLevel::Error,
         "not a multiple of 3"},
        {"no triangles", [](Mesh& m) { m.triangles.clear(); }, LogLevel::Warning, "has no triangles"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Reset();
        MeshPtr mesh = Grid(2, 1.0f, IndexFormat::UInt32);
        c.spoil(*mesh);
        LogCapture capture;
        MeshObject("ground", mesh);
        EXPECT_EQ(capture.Count(c.level), 1u);
        EXPECT_TRUE(capture.Contains(c.fragment));
        EXPECT_TRUE(capture.Contains("'ground'"));
        EXPECT_FALSE(Physics::Raycast(Vector3(0.5f, 5.0f, 0.5f), Vector3::Down()));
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
    ASSERT_TRUE(Physics::Raycast(Vector3(25.55f, 1.0f, 25.52f), Vector3::Down(), hit));
    EXPECT_EQ(hit.triangleIndex, 2 * (255 * 256 + 255));  // the far corner cell, near half
}

}  // namespace
}  // namespace physicstest
