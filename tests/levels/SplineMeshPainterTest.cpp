#include "levels/SplineMeshPainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/RigidBody.h"
#include "tests/levels/RoadSurfaceFixture.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::Color;
using engine::Vector3;
using SplineMeshPainterTest = RoadSurfaceFixture;

constexpr std::size_t kCentre = 12;
constexpr std::size_t kHalfRadius = 13;  // 0.5 m from the centre
constexpr std::size_t kPatch = 25;       // vertices per grid

SplineMeshPainter* MakePainter(engine::Transform* wheel = nullptr)
{
    auto* painter = engine::GameObject::Create("Car")->AddComponent<SplineMeshPainter>();
    if (wheel != nullptr)
        painter->paintPoints.emplace_back(wheel);
    return painter;
}

engine::MeshPtr PaintedMesh(const engine::MeshCollider* collider)
{
    return collider->SharedMesh();
}

TEST_F(SplineMeshPainterTest, PaintsEveryNthFrameWhileTheCarIsFastEnough)
{
    struct Case
    {
        int everyN;
        int paints;  // over six frames
    };
    for (const Case& c : {Case{0, 6}, Case{1, 6}, Case{2, 3}, Case{3, 2}})
    {
        engine::MeshCollider* road = Road(Grid("Road"));
        engine::GameObject* wheel = engine::GameObject::Create("Wheel");
        wheel->GetTransform().SetPosition(Vector3(0, 0.3f, 0));
        SplineMeshPainter* painter = MakePainter(&wheel->GetTransform());
        painter->updateEveryNFrames = c.everyN;
        engine::Runtime::RunFrames(6);
        EXPECT_NEAR(PaintedMesh(road)->colors[kCentre].g, 0.1f * static_cast<float>(c.paints), 1e-5f)
            << c.everyN;
        engine::Runtime::Shutdown();
        engine::Runtime::SetPlaying(true);
    }

    // A car slower than minSpeed paints nothing.
    engine::MeshCollider* road = Road(Grid("Road"));
    engine::GameObject* car = engine::GameObject::Create("Body");
    car->GetTransform().SetPosition(Vector3(0, 0.3f, 0));
    auto* body = car->AddComponent<engine::RigidBody>();
    body->SetIsKinematic(true);
    SplineMeshPainter* painter = MakePainter(&car->GetTransform());
    painter->carRigidbody = body;
    painter->updateEveryNFrames = 1;
    engine::Runtime::RunFrames(2);
    EXPECT_EQ(road->SharedMesh()->colors[kCentre].g, 0.0f);
}

TEST_F(SplineMeshPainterTest, BrushErasesThenPaintsWithAQuadraticFade)
{
    struct Case
    {
        int paint;
        int erase;
        bool addMode;
        Color before;
        Color centre;
    };
    const Case cases[] = {
        {2, 1, false, {0.05f, 0.5f, 0, 0}, {0.0f, 0.6f, 0, 0}},             // R not below 0, G up by 0.1
        {2, 1, false, {0.5f, 0.95f, 0, 0}, {0.4f, 1.0f, 0, 0}},             // G not above 1
        {2, 1, true, {0.5f, 0.5f, 0, 0}, {0.5f, 0.6f, 0, 0}},               // add mode leaves R
        {2, 2, false, {0, 0.95f, 0, 0}, {0, 0.95f, 0, 0}},                  // min(1, max(0, c - s) + s)
        {2, 2, false, {0, 0.05f, 0, 0}, {0, 0.1f, 0, 0}},                   // erased to 0 first
        {0, 5, false, {0.5f, 0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f, 0.5f}},  // indices outside 1-4 do nothing
        {4, 3, false, {0, 0, 0.5f, 0}, {0, 0, 0.4f, 0.1f}},
    };
    for (const Case& c : cases)
    {
        engine::MeshPtr source = Grid("Road");
        source->colors.assign(source->vertices.size(), c.before);
        engine::MeshCollider* road = Road(source);
        SplineMeshPainter* painter = MakePainter();
        painter->paintMaterialIndex = c.paint;
        painter->eraseMaterialIndex = c.erase;
        painter->addMode = c.addMode;
        painter->PaintAt(Vector3(0, 0.3f, 0));
        const engine::Mesh& mesh = *road->SharedMesh();
        for (int k = 0; k < 4; ++k)
            EXPECT_NEAR(mesh.colors[kCentre][k], c.centre[k], 1e-6f)
                << c.paint << "/" << c.erase << " channel " << k;
        engine::Object::Destroy(&road->GetGameObject());
        engine::Object::Destroy(&painter->GetGameObject());
        engine::Runtime::RunFrames(1);
    }

    // Half the radius away the pass is 0.1 * 0.5^2; a vertex on the rim is touched by nothing.
    engine::MeshCollider* road = Road(Grid("Road"));
    MakePainter()->PaintAt(Vector3(0, 0.3f, 0));
    EXPECT_NEAR(road->SharedMesh()->colors[kHalfRadius].g, 0.025f, 1e-6f);
    EXPECT_NEAR(road->SharedMesh()->colors[11].g, 0.025f, 1e-6f);  // the same on the other side
    EXPECT_EQ(road->SharedMesh()->colors[14].g, 0.0f);
}

TEST_F(SplineMeshPainterTest, ABrushWiderThanTheRoadReachesEveryVertex)
{
    engine::MeshCollider* road = Road(Grid("Road"));
    SplineMeshPainter* painter = MakePainter();
    painter->brushRadius = 1e9f;
    painter->PaintAt(Vector3(0, 0.3f, 0));
    for (const Color& colour : road->SharedMesh()->colors)
        EXPECT_NEAR(colour.g, 0.1f, 1e-6f);
}

TEST_F(SplineMeshPainterTest, TheBrushRadiusIsInTheCollidersLocalUnits)
{
    engine::MeshCollider* road = Road(Grid("Road"));
    road->GetTransform().SetLocalScale(Vector3(2, 1, 2));  // the grid now spans -2..2 m
    MakePainter()->PaintAt(Vector3(1, 0.3f, 0));           // local x 0.5: the vertex right of the centre
    EXPECT_NEAR(road->SharedMesh()->colors[kHalfRadius].g, 0.1f, 1e-6f);
    EXPECT_NEAR(road->SharedMesh()->colors[kCentre].g, 0.025f, 1e-6f);
}

TEST_F(SplineMeshPainterTest, ABrushWithoutRadiusPaintsNothing)
{
    engine::MeshCollider* road = Road(Grid("Road"));
    SplineMeshPainter* painter = MakePainter();
    for (float radius : {0.0f, -1.0f})
    {
        painter->brushRadius = radius;
        painter->PaintAt(Vector3(0, 0.3f, 0));
        EXPECT_EQ(road->SharedMesh()->name, "Road") << radius;
    }
}

TEST_F(SplineMeshPainterTest, PaintsALazyCopyAndFollowsTheColliderToANewMesh)
{
    const engine::MeshPtr source = Grid("Road", false);
    source->RecalculateTangents();
    engine::MeshCollider* road = Road(source);
    SplineMeshPainter* painter = MakePainter();
    painter->PaintAt(Vector3(0, 0.3f, 0));

    const engine::MeshPtr copy = road->SharedMesh();
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->name, "Road_Painted");
    EXPECT_EQ(road->GetComponent<engine::MeshFilter>()->SharedMesh(), copy);
    ASSERT_EQ(copy->colors.size(), copy->vertices.size());  // a colourless mesh gets zero weights of its own
    EXPECT_NEAR(copy->colors[kCentre].g, 0.1f, 1e-6f);
    EXPECT_TRUE(source->colors.empty());
    EXPECT_EQ(copy->vertices, source->vertices);
    EXPECT_EQ(copy->triangles, source->triangles);
    EXPECT_EQ(copy->normals, source->normals);
    EXPECT_TRUE(copy->tangents.empty()) << "the copy is drawn and collided with, never tangent-mapped";
    EXPECT_EQ(source->tangents.size(), source->vertices.size()) << "the source stays as it was";
    painter->PaintAt(Vector3(0, 0.3f, 0));
    EXPECT_EQ(road->SharedMesh(), copy);
    EXPECT_NEAR(copy->colors[kCentre].g, 0.2f, 1e-6f);

    // The streaming window rebuilt the road: the painter copies and paints the new mesh, not the old copy.
    const engine::MeshPtr rebuilt = Grid("SplineMesh");
    road->GetComponent<engine::MeshFilter>()->SetSharedMesh(rebuilt);
    road->SetSharedMesh(rebuilt);
    painter->PaintAt(Vector3(0, 0.3f, 0));
    EXPECT_EQ(road->SharedMesh()->name, "SplineMesh_Painted");
    EXPECT_NEAR(road->SharedMesh()->colors[kCentre].g, 0.1f, 1e-6f);
    EXPECT_NEAR(copy->colors[kCentre].g, 0.2f, 1e-6f);
    EXPECT_EQ(rebuilt->colors[kCentre].g, 0.0f);

    painter->ResetAllPainting();
    EXPECT_EQ(road->SharedMesh()->colors[kCentre].g, 0.0f);
}

// Two patches of road in one mesh, near each other or far apart (the vertices' cells then fill little of
// their box) and on either side of zero: a brush on one patch reaches its own vertices only.
TEST_F(SplineMeshPainterTest, ABrushFindsItsVerticesWhereverThePatchesOfAMeshLie)
{
    for (const Vector3 shift :
         {Vector3(-6, 0, 4), Vector3(10000, 0, 0), Vector3(0, 0, -10000), Vector3(-10000, 0, 10000)})
    {
        SCOPED_TRACE(::testing::Message() << shift.x << ", " << shift.z);
        engine::MeshPtr mesh = Grid("Road");
        const engine::MeshPtr other = Grid("Other");
        for (const Vector3& v : other->vertices)
            mesh->vertices.push_back(v + shift);
        for (uint32_t index : other->triangles)
            mesh->triangles.push_back(index + static_cast<uint32_t>(kPatch));
        mesh->colors.assign(mesh->vertices.size(), Color(0, 0, 0, 0));
        mesh->RecalculateNormals();
        mesh->RecalculateBounds();
        engine::MeshCollider* road = Road(mesh);
        SplineMeshPainter* painter = MakePainter();
        painter->PaintAt(shift + Vector3(0, 0.3f, 0));
        painter->PaintAt(shift + Vector3(0, 0.3f, 0));
        painter->PaintAt(Vector3(0, 0.3f, 0));
        const std::vector<Color>& colours = road->SharedMesh()->colors;
        EXPECT_NEAR(colours[kCentre].g, 0.1f, 1e-6f);
        EXPECT_NEAR(colours[kHalfRadius].g, 0.025f, 1e-6f);
        EXPECT_NEAR(colours[kPatch + kCentre].g, 0.2f, 1e-6f);
        EXPECT_NEAR(colours[kPatch + kHalfRadius].g, 0.05f, 1e-6f);
        float total = 0.0f;
        for (const Color& colour : colours)
            total += colour.g;
        const float diagonal = 0.1f * (1.0f - std::sqrt(0.5f)) * (1.0f - std::sqrt(0.5f));
        EXPECT_NEAR(total, 3 * (0.1f + 4 * 0.025f + 4 * diagonal), 1e-5f) << "the eight neighbours only";
        engine::Object::Destroy(&road->GetGameObject());
        engine::Object::Destroy(&painter->GetGameObject());
        engine::Runtime::RunFrames(1);
    }
}

// A road that goes away takes its painted copy with it; the next road painted, whose copy may well be
// given the same memory, is bucketed afresh rather than read through the first road's vertices.
TEST_F(SplineMeshPainterTest, ARoadThatGoesAwayLeavesNothingBehindForTheNext)
{
    SplineMeshPainter* painter = MakePainter();
    engine::MeshCollider* first = Road(Grid("First", false));
    painter->PaintAt(Vector3(0, 0.3f, 0));
    engine::Object::Destroy(&first->GetGameObject());
    engine::Runtime::RunFrames(1);

    // The next road lies elsewhere, with more vertices, none coloured yet.
    engine::MeshPtr wide = Grid("Second", false);
    for (Vector3& v : wide->vertices)
        v.x += 20.0f;
    const engine::MeshPtr extra = Grid("Extra", false);
    for (const Vector3& v : extra->vertices)
        wide->vertices.push_back(v + Vector3(30.0f, 0, 0));
    engine::MeshCollider* second = Road(wide);
    painter->PaintAt(Vector3(20.0f, 0.3f, 0));
    const engine::MeshPtr painted = second->SharedMesh();
    ASSERT_EQ(painted->name, "Second_Painted");
    ASSERT_EQ(painted->colors.size(), painted->vertices.size());
    EXPECT_NEAR(painted->colors[kCentre].g, 0.1f, 1e-6f);
    EXPECT_NEAR(painted->colors[kHalfRadius].g, 0.025f, 1e-6f);
    EXPECT_EQ(painted->colors[kPatch + kCentre].g, 0.0f);
}

TEST_F(SplineMeshPainterTest, MissesAndOtherCollidersAreIgnored)
{
    engine::MeshCollider* road = Road(Grid("Road"));
    SplineMeshPainter* painter = MakePainter();
    painter->PaintAt(Vector3(5, 0.3f, 0));  // beside the road
    painter->PaintAt(Vector3(0, 3.0f, 0));  // 3.5 m above it: out of reach
    EXPECT_EQ(road->SharedMesh()->name, "Road");
}

}  // namespace
}  // namespace levels::RoadBuilder
