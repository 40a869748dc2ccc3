#include "levels/SplineMeshGenerator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/MeshCollider.h"

namespace levels::RoadBuilder
{
namespace
{

using engine::LogLevel;
using engine::Vector3;

class RoadTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Runtime::SetPlaying(false); }
    void TearDown() override { engine::Runtime::Shutdown(); }

    engine::LogCapture quiet;  // keeps build lines off the test output

    SplineMeshGenerator* MakeRoad(const std::vector<Vector3>& positions, const Vector3& origin = Vector3())
    {
        engine::GameObject* root = engine::GameObject::Create("Road");
        root->GetTransform().SetPosition(origin);
        auto* road = root->AddComponent<SplineMeshGenerator>();
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            engine::GameObject* point =
                engine::GameObject::Create("Point_" + std::to_string(i), &root->GetTransform());
            point->GetTransform().SetPosition(positions[i]);
            point->AddComponent<MeshSplinePoint>();
        }
        road->RefreshPoints();
        return road;
    }

    // A child carrying a stamp or zone at a world position.
    template <class T>
    T* AddChild(SplineMeshGenerator* road, const Vector3& position)
    {
        engine::GameObject* object = engine::GameObject::Create("Modifier", &road->GetTransform());
        object->GetTransform().SetPosition(position);
        return object->AddComponent<T>();
    }

    static engine::MeshPtr MeshOf(const SplineMeshGenerator* road)
    {
        const auto* filter = road->GetComponent<engine::MeshFilter>();
        return filter ? filter->SharedMesh() : nullptr;
    }

    static std::vector<Vector3> StraightLine(int count, float spacing)
    {
        std::vector<Vector3> positions;
        for (int i = 0; i < count; ++i)
        {
            positions.emplace_back(0.0f, 0.0f, spacing * static_cast<float>(i));
        }
        return positions;
    }
};

TEST_F(RoadTest, TwoPointsTenMetresApartBuildTheDefaultCrossSection)
{
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
    engine::LogCapture log;
    road->GenerateMesh();

    EXPECT_EQ(road->BuildSamples().size(), 21u);
    const engine::MeshPtr mesh = MeshOf(road);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->name, "SplineMesh");
    ASSERT_EQ(mesh->vertices.size(), 651u);
    EXPECT_EQ(mesh->triangles.size(), 1200u * 3);
    EXPECT_EQ(mesh->uv.size(), 651u);
    EXPECT_EQ(mesh->colors.size(), 651u);
    EXPECT_EQ(mesh->normals.size(), 651u);
    EXPECT_EQ(mesh->indexFormat, engine::IndexFormat::UInt16);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    const auto info = log.Texts(LogLevel::Info);
    ASSERT_EQ(info.size(), 1u);
    EXPECT_EQ(info[0].rfind("Меш сгенерирован: 651 вершин, 1200 треугольников, время: ", 0), 0u) << info[0];

    // Every sample: edges at 0 from -25 to +25 m, 10 m down across the middle 30 %.
    for (int sample = 0; sample < 21; ++sample)
    {
        const auto row = static_cast<std::size_t>(sample) * 31;
        EXPECT_FLOAT_EQ(mesh->vertices[row].x, -25.0f);
        EXPECT_FLOAT_EQ(mesh->vertices[row + 30].x, 25.0f);
        EXPECT_FLOAT_EQ(mesh->vertices[row].y, 0.0f);
        EXPECT_FLOAT_EQ(mesh->vertices[row + 30].y, 0.0f);
        for (int column = 0; column <= 30; ++column)
        {
            const float across = static_cast<float>(column) / 30.0f;
            const Vector3& v = mesh->vertices[row + static_cast<std::size_t>(column)];
            if (across >= 0.35f && across <= 0.65f)
            {
                EXPECT_FLOAT_EQ(v.y, -10.0f) << "sample " << sample << ", column " << column;
            }
            EXPECT_FLOAT_EQ(v.z, 0.5f * static_cast<float>(sample));
        }
        EXPECT_FLOAT_EQ(mesh->uv[row + 30].x, 1.0f);
        EXPECT_NEAR(mesh->uv[row].y, 0.05f * static_cast<float>(sample), 1e-5f);
    }
    // No zones: every vertex is plain road.
    for (const engine::Color& c : mesh->colors)
    {
        ASSERT_EQ(c.r + c.g + c.b + c.a, 0.0f);
    }
    // The first quad's triangles face up in the clockwise-front, left-handed frame.
    const Vector3& a = mesh->vertices[mesh->triangles[0]];
    const Vector3& b = mesh->vertices[mesh->triangles[1]];
    const Vector3& c = mesh->vertices[mesh->triangles[2]];
    EXPECT_GT(Vector3::Cross(b - a, c - a).y, 0.0f);
    EXPECT_EQ(std::vector<uint32_t>(mesh->triangles.begin(), mesh->triangles.begin() + 6),
              (std::vector<uint32_t>{0, 31, 1, 1, 31, 32}));

    // The collider shares the displayed mesh.
    const auto* collider = road->GetComponent<engine::MeshCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->SharedMesh(), mesh);
}

TEST_F(RoadTest, MeshFollowsTheGeneratorByTranslationOnly)
{
    // Turning and scaling the generator carries its points along: they now run 20 m along +X.
    SplineMeshGenerator* road = MakeRoad({{100, 5, 0}, {100, 5, 10}}, Vector3(100, 5, 0));
    road->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));
    road->GetTransform().SetLocalScale(Vector3(2, 2, 2));
    road->generateCollider = false;
    road->GenerateMesh();
    const engine::MeshPtr mesh = MeshOf(road);
    ASSERT_NE(mesh, nullptr);
    // World positions minus the generator's position, not its inverse pose.
    const Vector3 first = mesh->vertices.front();
    const Vector3 last = mesh->vertices.back();
    EXPECT_NEAR(first.x, 0.0f, 1e-4f);
    EXPECT_NEAR(first.z, 25.0f, 1e-4f);
    EXPECT_NEAR(last.x, 20.0f, 1e-4f);
    EXPECT_NEAR(last.z, -25.0f, 1e-4f);
    EXPECT_NEAR(last.y, 0.0f, 1e-4f);
    EXPECT_EQ(road->GetComponent<engine::MeshCollider>(), nullptr);
}

TEST_F(RoadTest, SampleCountsAndPathShapePerSegment)
{
    // An L of three points: Catmull-Rom needs more than three, so both legs stay straight.
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    auto samples = road->BuildSamples();
    ASSERT_EQ(samples.size(), 41u);
    for (int i = 0; i <= 20; ++i)
    {
        EXPECT_EQ(samples[static_cast<std::size_t>(i)].position.x, 0.0f) << i;
        EXPECT_EQ(samples[static_cast<std::size_t>(20 + i)].position.z, 10.0f) << 20 + i;
    }
    EXPECT_EQ(samples[0].tangent, Vector3(0, 0, 1));
    EXPECT_EQ(samples[0].right, Vector3(1, 0, 0));
    EXPECT_EQ(samples.back().tangent, Vector3(1, 0, 0));  // the end sample points along its segment
    EXPECT_EQ(samples.back().right, Vector3(0, 0, -1));

    // Without smoothing, a segment gets ceil(distance * segmentsPerMeter) samples.
    road->smoothPath = false;
    road->segmentsPerMeter = 0.35f;
    EXPECT_EQ(road->BuildSamples().size(), 4u + 4u + 1u);

    // A fourth point turns on Catmull-Rom: the first leg now bows away from its chord.
    road = MakeRoad({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}, {10, 0, 0}});
    samples = road->BuildSamples();
    ASSERT_EQ(samples.size(), 61u);
    EXPECT_NEAR(samples[30].position.z, 11.25f, 1e-4f);
    EXPECT_EQ(samples[20].position, Vector3(0, 0, 10));
    EXPECT_EQ(samples.back().position, Vector3(10, 0, 0));

    // Width and depth blend linearly between points.
    road->points[0]->width = 10.0f;
    road->points[1]->width = 30.0f;
    road->points[1]->profileScale = 3.0f;
    samples = road->BuildSamples();
    EXPECT_FLOAT_EQ(samples[5].width, 15.0f);
    EXPECT_FLOAT_EQ(samples[10].profileScale, 2.0f);

    // A vertical segment has no right from the world up: it falls back to world right.
    road = MakeRoad({{0, 0, 0}, {0, 10, 0}});
    samples = road->BuildSamples();
    EXPECT_EQ(samples[3].tangent, Vector3(0, 1, 0));
    EXPECT_EQ(samples[3].right, Vector3(1, 0, 0));
}

TEST_F(RoadTest, ClosedLoopClosesOnlyTheFullRing)
{
    const std::vector<Vector3> square = {{-10, 0, -10}, {-10, 0, 10}, {10, 0, 10}, {10, 0, -10}};
    SplineMeshGenerator* road = MakeRoad(square);
    road->closedLoop = true;
    auto samples = road->BuildSamples();
    ASSERT_EQ(samples.size(), 81u);
    EXPECT_EQ(samples.back().position, square[0]);
    // Wrapped neighbours make the ring smooth across the seam: it is symmetric about the first point.
    EXPECT_NEAR(samples[1].position.x, samples[79].position.z, 1e-4f);
    EXPECT_NEAR(samples[1].position.z, samples[79].position.x, 1e-4f);
    EXPECT_NEAR(samples[1].position.x, -10.475f, 1e-4f);  // leaves the corner along (last - second) / 2

    road->GenerateMesh();
    EXPECT_EQ(MeshOf(road)->vertices.size(), 81u * 31);

    // Any other list, such as a streaming window over the same points, never wraps.
    EXPECT_EQ(road->BuildSamplesFromPoints(road->points).size(), 61u);

    // A ring of exactly three points closes but stays straight.
    road = MakeRoad({{0, 0, 0}, {0, 0, 10}, {10, 0, 10}});
    road->closedLoop = true;
    samples = road->BuildSamples();
    ASSERT_EQ(samples.size(), 61u);
    EXPECT_EQ(samples.back().position, Vector3(0, 0, 0));
    for (std::size_t i = 40; i <= 60; ++i)
    {
        EXPECT_NEAR(samples[i].position.x, samples[i].position.z, 1e-5f) << i;  // on the diagonal chord
    }
}

TEST_F(RoadTest, StampsCombineByBlendMode)
{
    struct Case
    {
        HeightBlendMode mode;
        float expected;
    };
    const std::vector<Case> cases = {
        {HeightBlendMode::Additive, 7.0f},
        {HeightBlendMode::Max, 3.0f},
        {HeightBlendMode::SmoothBlend, 3.0f},
    };
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
    road->generateCollider = false;
    // +4, +6 and -3 at the centre of the first sample (column 15 of 30 lies on the centre line).
    for (float height : {4.0f, 6.0f})
    {
        auto* hill = AddChild<SplineMeshModifier>(road, Vector3(0, 50, 0));
        hill->height = height;
    }
    auto* pit = AddChild<SplineMeshModifier>(road, Vector3(0, -50, 0));
    pit->type = ModifierType::Pit;
    pit->height = 3.0f;
    auto* disabled = AddChild<SplineMeshModifier>(road, Vector3(0, 0, 0));
    disabled->height = 100.0f;
    disabled->SetEnabled(false);

    for (const Case& c : cases)
    {
        road->heightBlendMode = c.mode;
        road->GenerateMesh();
        EXPECT_EQ(road->points.size(), 2u);  // stamps are not control points
        EXPECT_FLOAT_EQ(MeshOf(road)->vertices[15].y, -10.0f + c.expected) << static_cast<int>(c.mode);
    }
    road->applyHeightModifiers = false;
    road->GenerateMesh();
    EXPECT_FLOAT_EQ(MeshOf(road)->vertices[15].y, -10.0f);
    EXPECT_TRUE(road->heightModifiers.empty());
}

TEST_F(RoadTest, ZonesRaiseTheChannelOfTheirMaterial)
{
    struct Case
    {
        int materialIndex;
        engine::Color expected;
    };
    const std::vector<Case> cases = {
        {0, {0, 0, 0, 0}}, {1, {1, 0, 0, 0}}, {2, {0, 1, 0, 0}},
        {3, {0, 0, 1, 0}}, {4, {0, 0, 0, 1}}, {5, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
        auto* zone = AddChild<SplineMaterialModifier>(road, Vector3(0, 0, 0));
        zone->materialIndex = c.materialIndex;
        zone->radius = 2.0f;
        road->GenerateMesh();
        EXPECT_EQ(MeshOf(road)->colors[15], c.expected) << "material " << c.materialIndex;
        EXPECT_EQ(MeshOf(road)->colors[0], engine::Color(0, 0, 0, 0));  // 25 m away
    }

    // Overlapping zones of one material keep the strongest weight; a weak fringe leaves the vertex alone.
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
    auto* nearZone = AddChild<SplineMaterialModifier>(road, Vector3(0, 0, 0));
    nearZone->materialIndex = 2;
    nearZone->radius = 10.0f;
    nearZone->edgeSoftness = 1.0f;  // 0.5 at 5 m
    auto* wideZone = AddChild<SplineMaterialModifier>(road, Vector3(0, 0, 0));
    wideZone->materialIndex = 2;
    wideZone->radius = 20.0f;
    wideZone->edgeSoftness = 1.0f;  // 0.75 at 5 m
    auto* fringe = AddChild<SplineMaterialModifier>(road, Vector3(0, 0, 6.002f));
    fringe->materialIndex = 3;
    fringe->radius = 4.0f;
    fringe->edgeSoftness = 1.0f;  // 0.0005 at the centre of the last sample, 3.998 m away
    road->GenerateMesh();
    const engine::MeshPtr mesh = MeshOf(road);
    EXPECT_NEAR(mesh->colors[10 * 31 + 15].g, 0.75f, 1e-5f);  // sample 10 at z = 5
    EXPECT_EQ(mesh->colors[20 * 31 + 15].b, 0.0f);
    EXPECT_GT(mesh->colors[12 * 31 + 15].b, 0.99f);

    road->useVertexColors = false;
    road->GenerateMesh();
    EXPECT_EQ(MeshOf(road)->colors.size(), 651u);
    EXPECT_EQ(MeshOf(road)->colors[10 * 31 + 15], engine::Color(0, 0, 0, 0));
}

TEST_F(RoadTest, OverSixtyFiveThousandVerticesSwitchesToThirtyTwoBitIndices)
{
    // 2,200 samples of 31 vertices: 68,231 vertices, past what 16-bit indices address.
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 2200}});
    engine::LogCapture log;
    road->GenerateMesh();
    const engine::MeshPtr mesh = MeshOf(road);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), 68231u);
    EXPECT_EQ(mesh->indexFormat, engine::IndexFormat::UInt32);
    EXPECT_TRUE(mesh->IndicesFit());
    EXPECT_EQ(*std::max_element(mesh->triangles.begin(), mesh->triangles.end()), 68230u);
    EXPECT_EQ(mesh->triangles.size(), 2200u * 30 * 6);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("68231"));
}

TEST_F(RoadTest, TooFewPointsKeepTheOldMesh)
{
    SplineMeshGenerator* road = MakeRoad({{0, 0, 0}, {0, 0, 10}});
    road->GenerateMesh();
    const engine::MeshPtr before = MeshOf(road);
    engine::Object::Destroy(&road->points[1]->GetGameObject());
    engine::LogCapture log;
    road->GenerateMesh();
    EXPECT_EQ(log.Texts(LogLevel::Error), std::vector<std::string>{"Нужно минимум 2 точки!"});
    EXPECT_EQ(MeshOf(road), before);
}

TEST_F(RoadTest, AddPointExtendsTheChainAlongTheLastPoint)
{
    engine::GameObject* root = engine::GameObject::Create("Road");
    root->GetTransform().SetPosition(Vector3(5, 1, 2));
    auto* road = root->AddComponent<SplineMeshGenerator>();
    road->defaultWidth = 12.0f;

    road->AddPoint();
    ASSERT_EQ(road->points.size(), 1u);
    EXPECT_EQ(road->points[0]->Name(), "Point_0");
    EXPECT_EQ(road->points[0]->GetTransform().Position(), Vector3(5, 1, 2));
    EXPECT_FLOAT_EQ(road->points[0]->width, 12.0f);

    road->points[0]->GetTransform().SetRotation(engine::Quaternion::Euler(0, 90, 0));  // forward = +X
    road->AddPoint();
    ASSERT_EQ(road->points.size(), 2u);
    EXPECT_EQ(road->points[1]->Name(), "Point_1");
    EXPECT_EQ(road->points[1]->GetTransform().Position(), Vector3(25, 1, 2));
    EXPECT_EQ(MeshOf(road), nullptr);  // autoUpdate is off

    // A child without a point component becomes a point of the default width; stamps never do.
    engine::GameObject::Create("Plain", &root->GetTransform());
    AddChild<SplineMeshModifier>(road, Vector3());
    road->autoUpdate = true;
    road->AddPoint();
    ASSERT_EQ(road->points.size(), 4u);
    EXPECT_EQ(road->points[2]->Name(), "Plain");
    EXPECT_FLOAT_EQ(road->points[2]->width, 12.0f);
    EXPECT_EQ(road->points[3]->Name(), "Point_3");
    EXPECT_NE(MeshOf(road), nullptr);
}

class StreamingTest : public RoadTest
{
protected:
    // Eleven points 20 m apart along Z, from 0 to 200.
    SplineMeshGenerator* MakeStreamingRoad()
    {
        SplineMeshGenerator* road = MakeRoad(StraightLine(11, 20.0f));
        road->useStreaming = true;
        return road;
    }
};

TEST_F(StreamingTest, WindowSpansTheChainAroundTheNearestPoint)
{
    struct Case
    {
        float targetZ;
        float back;
        float forward;
        int start;
        int end;
    };
    const std::vector<Case> cases = {
        {100, 50, 100, 3, 10},  // 60 m back is past the limit, 100 m forward is exactly on it
        {104, 40, 40, 3, 7},    // a sum equal to the distance still counts
        {5, 50, 100, 0, 5},     // the chain's start bounds the walk back
        {195, 50, 100, 8, 10},  // and its end bounds the walk forward
        {51, 19, 19, 3, 3},     // too short to reach a neighbour: collapses
    };
    for (const Case& c : cases)
    {
        SplineMeshGenerator* road = MakeStreamingRoad();
        road->streamingDistanceBack = c.back;
        road->streamingDistanceForward = c.forward;
        road->GenerateStreamingMesh(Vector3(3, 0, c.targetZ));
        EXPECT_EQ(road->GetStreamingRange(), std::make_pair(c.start, c.end)) << "target z " << c.targetZ;
    }
}

TEST_F(StreamingTest, RebuildsFromTheWindowsFirstSample)
{
    SplineMeshGenerator* road = MakeStreamingRoad();
    road->GenerateStreamingMesh(Vector3(0, 0, 100));
    const engine::MeshPtr mesh = MeshOf(road);
    ASSERT_NE(mesh, nullptr);
    EXPECT_EQ(mesh->vertices.size(), (7u * 20 + 1) * 31);
    EXPECT_FLOAT_EQ(mesh->vertices[0].z, 60.0f);
    EXPECT_EQ(mesh->uv[0].y, 0.0f);
    EXPECT_EQ(road->GetComponent<engine::MeshCollider>()->SharedMesh(), mesh);
}

TEST_F(StreamingTest, CollapsedOrInvalidRangesWarnAndKeepTheMesh)
{
    SplineMeshGenerator* road = MakeStreamingRoad();
    road->GenerateMesh();
    const engine::MeshPtr before = MeshOf(road);
    road->streamingDistanceBack = 10.0f;
    engine::LogCapture log;
    road->GenerateStreamingMesh(Vector3(0, 0, 200));
    road->GenerateMeshForRange(-1, 3);
    road->GenerateMeshForRange(4, 11);
    road->GenerateMeshForRange(6, 2);
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{
                  "Invalid range: 10 to 10, points: 11", "Invalid range: -1 to 3, points: 11",
                  "Invalid range: 4 to 11, points: 11", "Invalid range: 6 to 2, points: 11"}));
    EXPECT_EQ(MeshOf(road), before);
}

TEST_F(StreamingTest, PlayModeRebuildsWhenTheNearestPointChanges)
{
    engine::Runtime::SetPlaying(true);
    SplineMeshGenerator* road = MakeStreamingRoad();
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->GetTransform().SetPosition(Vector3(0, 0, 38));
    road->streamingTarget = &car->GetTransform();

    engine::LogCapture log;
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(road->lastNearestPointIndex, 2);  // the first frame builds
    const engine::MeshPtr first = MeshOf(road);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(road->GetStreamingRange(), std::make_pair(0, 7));

    car->GetTransform().SetPosition(Vector3(0, 0, 49));  // still nearest to point 2
    engine::Runtime::RunFrames(3);
    EXPECT_EQ(MeshOf(road), first);

    car->GetTransform().SetPosition(Vector3(0, 0, 51));  // now point 3
    engine::Runtime::RunFrames(1);
    EXPECT_NE(MeshOf(road), first);
    EXPECT_EQ(road->GetStreamingRange(), std::make_pair(1, 8));
    EXPECT_EQ(log.Count(LogLevel::Info), 2u);

    // Without a target (and no main camera) the window rests.
    road->streamingTarget = nullptr;
    car->GetTransform().SetPosition(Vector3(0, 0, 200));
    engine::Runtime::RunFrames(1);
    EXPECT_EQ(road->lastNearestPointIndex, 3);
}

TEST_F(StreamingTest, NearestPointTiesKeepTheFirst)
{
    SplineMeshGenerator* road = MakeStreamingRoad();
    EXPECT_EQ(road->FindNearestPointIndex(Vector3(0, 0, 30)), 1);
    EXPECT_EQ(road->FindNearestPointIndex(Vector3(0, 0, -500)), 0);
    EXPECT_EQ(road->FindNearestPointIndex(Vector3(0, 0, 500)), 10);
    road->points.clear();
    EXPECT_EQ(road->FindNearestPointIndex(Vector3(0, 0, 30)), 0);
}

}  // namespace
}  // namespace levels::RoadBuilder
