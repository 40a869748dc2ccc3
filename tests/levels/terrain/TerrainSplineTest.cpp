#include "levels/terrain/TerrainSpline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/editor/LevelTool.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "levels/terrain/Splat.h"
#include "levels/terrain/SplineModifier.h"
#include "tests/support/TestPaths.h"

namespace levels::RoadBuilder::terrain
{
namespace
{

using engine::LogLevel;
using engine::Vector3;

// A 200 x 100 x 200 m terrain at the origin with 1 m cells on both maps and three layers; the carver's
// points run along z at x = 100, 20 m up, 100 m wide (the default width).
class TerrainSplineTest : public ::testing::Test
{
protected:
    void SetUp() override { engine::Runtime::SetPlaying(false); }
    void TearDown() override { engine::Runtime::Shutdown(); }

    static engine::Terrain* MakeTerrain(const Vector3& position = Vector3(), int resolution = 201)
    {
        engine::GameObject* object = engine::GameObject::Create("Ground");
        object->GetTransform().SetPosition(position);
        auto* terrain = object->AddComponent<engine::Terrain>();
        terrain->size = Vector3(200, 100, 200);
        terrain->SetHeightmapResolution(resolution);
        terrain->SetAlphamapResolution(resolution);
        terrain->SetLayers({{"grass", "", {}}, {"rock", "", {}}, {"road", "", {}}});
        return terrain;
    }

    static TerrainSpline* MakeCarver(const std::vector<Vector3>& positions)
    {
        engine::GameObject* root = engine::GameObject::Create("Carver");
        auto* carver = root->AddComponent<TerrainSpline>();
        for (std::size_t i = 0; i < positions.size(); ++i)
        {
            engine::GameObject* point =
                engine::GameObject::Create("Point_" + std::to_string(i), &root->GetTransform());
            point->GetTransform().SetPosition(positions[i]);
        }
        carver->RefreshPoints();
        return carver;
    }

    static SplineModifier* AddStamp(TerrainSpline* carver, const Vector3& position)
    {
        engine::GameObject* object = engine::GameObject::Create("Stamp", &carver->GetTransform());
        object->GetTransform().SetPosition(position);
        return object->AddComponent<SplineModifier>();
    }

    static float HeightAt(const engine::Terrain* terrain, int x, int z)
    {
        return terrain->GetHeights(x, z, 1, 1).at(0);
    }
    static std::vector<float> WeightsAt(const engine::Terrain* terrain, int x, int z)
    {
        return terrain->GetAlphamaps(x, z, 1, 1);
    }

    engine::LogCapture log;
};

TEST_F(TerrainSplineTest, EverySegmentEmitsItsStartAndEndAndOnlyInnerSegmentsCurve)
{
    TerrainSpline* carver = MakeCarver({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}, {10, 0, 30}});
    const std::vector<SplineSample> samples = carver->BuildSplineSamples();
    ASSERT_EQ(samples.size(), 3u * 16u);
    // Joins are duplicated: the end of one segment and the start of the next.
    EXPECT_EQ(samples[15].position, samples[16].position);
    EXPECT_EQ(samples[31].position, samples[32].position);
    // The first and last segments stay straight; the middle one bends away from the chord.
    EXPECT_NEAR(samples[3].position.x, 0.0f, 1e-6f);
    EXPECT_NEAR(samples[45].position.x, 10.0f, 1e-6f);
    const Vector3 chord = Vector3::Lerp(Vector3(0, 0, 10), Vector3(10, 0, 20), 3.0f / 15.0f);
    EXPECT_GT(Vector3::Distance(samples[19].position, chord), 0.1f);
    // At a segment's end the tangent is the segment's own direction.
    EXPECT_NEAR(samples[31].tangent.x, std::sqrt(0.5f), 1e-6f);
    EXPECT_NEAR(samples[0].right.x, 1.0f, 1e-6f);

    // Two points: one straight segment; three: both straight; no smoothing: two samples per segment.
    EXPECT_EQ(MakeCarver({{0, 0, 0}, {0, 0, 10}})->BuildSplineSamples().size(), 16u);
    TerrainSpline* three = MakeCarver({{0, 0, 0}, {0, 0, 10}, {10, 0, 20}});
    const std::vector<SplineSample> straight = three->BuildSplineSamples();
    ASSERT_EQ(straight.size(), 32u);
    EXPECT_NEAR(straight[19].position.x, 2.0f, 1e-5f);
    three->smoothPath = false;
    EXPECT_EQ(three->BuildSplineSamples().size(), 4u);
    three->smoothPath = true;
    three->smoothingSteps = -1;
    EXPECT_TRUE(three->BuildSplineSamples().empty());
}

TEST_F(TerrainSplineTest, TheBedIsCarvedAcrossTheRoadAndFadesOutPastItsEdge)
{
    engine::Terrain* terrain = MakeTerrain();
    TerrainSpline* carver = MakeCarver({{100, 20, 0}, {100, 20, 200}});
    carver->ApplySpline();
    EXPECT_TRUE(log.Contains("Сплайн применён к 1 террейнам"));
    struct Case
    {
        int x;
        float height;  // normalised; 0.01 = 1 m
    };
    // Centre: 20 + 30 - 20 = 30 m. 55 m across: influence 0.5 towards the edge height 50 m. 60 m: untouched.
    for (const Case& c :
         {Case{100, 0.30f}, Case{155, 0.25f}, Case{45, 0.25f}, Case{160, 0.0f}, Case{30, 0.0f}})
    {
        EXPECT_NEAR(HeightAt(terrain, c.x, 100), c.height, 1e-5f) << "x = " << c.x;
    }

    float influence = 0.0f;
    float profileT = 0.0f;
    const std::vector<SplineSample> samples = carver->BuildSplineSamples();
    EXPECT_NEAR(carver->GetSplineHeightAt(100, 100, samples, influence, profileT), 30.0f, 1e-4f);
    EXPECT_FLOAT_EQ(profileT, 0.5f);
    EXPECT_FLOAT_EQ(influence, 1.0f);
    EXPECT_FLOAT_EQ(carver->GetSplineHeightAt(175, 100, samples, influence, profileT), 50.0f);
    EXPECT_EQ(influence, 0.0f);
    EXPECT_EQ(carver->GetSplineHeightAt(0, 0, {}, influence, profileT), 0.0f);
}

TEST_F(TerrainSplineTest, TheNearestSampleWeighsDistanceAlongTheRoadATenthOfDistanceAcross)
{
    // A right-angle bend: a leg along z, then a leg along x (its right is -z), two samples per leg.
    TerrainSpline* carver = MakeCarver({{0, 0, 0}, {0, 0, 100}, {100, 0, 100}});
    carver->smoothPath = false;
    for (const engine::Ref<SplinePoint>& point : carver->points)
        point->width = 200;
    const std::vector<SplineSample> samples = carver->BuildSplineSamples();
    ASSERT_EQ(samples.size(), 4u);
    float influence = 0.0f;
    float profileT = 0.0f;
    // (30, 95): 30 across and 5 along the first leg's end, 5 across and 30 along the second leg's start.
    // Plain distance ties them (the first would stay); the scoring picks the second leg: 5 m across.
    carver->GetSplineHeightAt(30, 95, samples, influence, profileT);
    EXPECT_NEAR(profileT, 0.525f, 1e-6f);
    // An exact tie keeps the first sample: (10, 90) is 10 across and 10 along both.
    carver->GetSplineHeightAt(10, 90, samples, influence, profileT);
    EXPECT_NEAR(profileT, 0.55f, 1e-6f);
}

TEST_F(TerrainSplineTest, TwoControlPointsAtOneSpotStillCarveTheNextSegment)
{
    engine::Terrain* terrain = MakeTerrain();
    TerrainSpline* carver = MakeCarver({{100, 20, 0}, {100, 20, 0}, {100, 20, 200}});
    carver->ApplySpline();
    EXPECT_NEAR(HeightAt(terrain, 100, 150), 0.30f, 1e-5f);
    EXPECT_NEAR(HeightAt(terrain, 170, 150), 0.0f, 1e-6f);
}

TEST_F(TerrainSplineTest, StampInfluenceFollowsItsShapeAndFalloff)
{
    TerrainSpline* carver = MakeCarver({});
    SplineModifier* stamp = AddStamp(carver, {100, 0, 100});
    stamp->radius = 20;
    stamp->sizeX = 10;
    stamp->sizeZ = 40;
    struct Case
    {
        ModifierShape shape;
        float x, z;
        float influence;
    };
    // falloff 0.5: full influence out to half the reach, then linear to 0 at the reach.
    const Case cases[] = {
        {ModifierShape::Circular, 100, 100, 1.0f}, {ModifierShape::Circular, 115, 100, 0.5f},
        {ModifierShape::Circular, 112, 116, 0.0f}, {ModifierShape::Square, 115, 115, 0.5f},
        {ModifierShape::Square, 121, 100, 0.0f},   {ModifierShape::Ellipse, 107.5f, 100, 0.5f},
        {ModifierShape::Ellipse, 100, 130, 0.5f},  {ModifierShape::Line, 104, 115, 0.5f},
        {ModifierShape::Line, 106, 100, 0.0f},     {static_cast<ModifierShape>(9), 100, 100, 0.0f},
    };
    for (const Case& c : cases)
    {
        stamp->shape = c.shape;
        EXPECT_NEAR(stamp->GetInfluenceAt(c.x, c.z), c.influence, 1e-5f)
            << static_cast<int>(c.shape) << " at " << c.x << "," << c.z;
    }
    stamp->shape = ModifierShape::Circular;
    stamp->falloff = 0.0f;
    EXPECT_EQ(stamp->GetInfluenceAt(119, 100), 1.0f);

    // A zero size has no footprint, also at the stamp's own centre (0 / 0 would pass as full influence).
    for (ModifierShape shape : {ModifierShape::Circular, ModifierShape::Square, ModifierShape::Line})
    {
        stamp->shape = shape;
        stamp->radius = 0;
        EXPECT_EQ(stamp->GetInfluenceAt(100, 100), 0.0f) << static_cast<int>(shape);
    }
    stamp->shape = ModifierShape::Ellipse;
    stamp->sizeX = 0;
    EXPECT_EQ(stamp->GetInfluenceAt(100, 100), 0.0f);
}

TEST_F(TerrainSplineTest, StampBlendModesAndTypesShapeTheGround)
{
    engine::Terrain* terrain = MakeTerrain({0, -50, 0});
    TerrainSpline* carver = MakeCarver({});
    SplineModifier* stamp = AddStamp(carver, {100, -30, 100});  // 20 m above the base
    stamp->radius = 10;
    stamp->falloff = 0;
    struct Case
    {
        ModifierType type;
        BlendMode blend;
        float height;
        float result;  // at the centre, from ground 0.5 (50 m); 0.01 = 1 m
    };
    const Case cases[] = {
        {ModifierType::Hill, BlendMode::Add, 15, 0.65f},
        {ModifierType::Hill, BlendMode::Subtract, 15, 0.35f},
        {ModifierType::Pit, BlendMode::Add, 15, 0.35f},
        {ModifierType::Pit, BlendMode::Add, -15, 0.35f},
        {ModifierType::Hill, BlendMode::Set, 15, 0.35f},
        {ModifierType::Hill, BlendMode::Max, -15, 0.5f},
        {ModifierType::Hill, BlendMode::Max, 15, 0.65f},
        {ModifierType::Hill, BlendMode::Min, 15, 0.5f},
        {ModifierType::Hill, BlendMode::Min, -15, 0.35f},
        {ModifierType::Ramp, BlendMode::Add, 15, 0.65f},
        {ModifierType::Wave, BlendMode::Add, 15, 0.5f},
        {ModifierType::Bump, BlendMode::Add, 15, 0.65f},
        {ModifierType::Hill, BlendMode::Add, 80, 1.0f},
        {ModifierType::Hill, BlendMode::Subtract, 80, 0.0f},
    };
    for (const Case& c : cases)
    {
        stamp->type = c.type;
        stamp->blendMode = c.blend;
        stamp->height = c.height;
        std::vector<float> heights(201u * 201u, 0.5f);
        stamp->ApplyToHeightmap(heights, *terrain);
        EXPECT_NEAR(heights[100u * 201u + 100u], c.result, 1e-5f)
            << static_cast<int>(c.type) << "/" << static_cast<int>(c.blend) << " " << c.height;
        EXPECT_EQ(heights[100u * 201u + 111u], 0.5f);  // outside the reach
    }
    // Max and Min take the full height, not scaled by influence: a hard-edged plateau.
    stamp->falloff = 1;
    stamp->blendMode = BlendMode::Max;
    stamp->type = ModifierType::Ramp;
    stamp->height = 10;
    std::vector<float> heights(201u * 201u, 0.5f);
    stamp->ApplyToHeightmap(heights, *terrain);
    EXPECT_NEAR(heights[100u * 201u + 105u], 0.55f, 1e-5f);  // influence 0.5: ramp height 5 m, added whole
}

TEST_F(TerrainSplineTest, SplatPaintingKeepsTheCellSummingToOne)
{
    struct Case
    {
        std::vector<float> before;
        int target;
        float weight;
        std::vector<float> after;
    };
    const Case cases[] = {
        {{0.5f, 0.5f, 0.0f}, 2, 0.6f, {0.2f, 0.2f, 0.6f}},
        {{0.1f, 0.1f, 0.8f}, 2, 0.6f, {0.1f, 0.1f, 0.8f}},  // already heavier: kept, others rescaled alike
        {{0.0f, 0.0f, 0.3f}, 2, 0.6f, {0.0f, 0.0f, 1.0f}},  // nothing to rescale: the layer takes the cell
        {{0.0005f, 0.0f, 0.2f}, 2, 0.1f, {0.0005f, 0.0f, 1.0f}},
    };
    for (const Case& c : cases)
    {
        std::vector<float> cell = c.before;
        Splat::PaintLayer(cell.data(), 3, c.target, c.weight);
        for (std::size_t k = 0; k < cell.size(); ++k)
            EXPECT_NEAR(cell[k], c.after[k], 1e-6f) << ::testing::PrintToString(c.before) << " layer " << k;
    }
}

TEST_F(TerrainSplineTest, BandsFadeInAtTheirEdgesAndPaintOverTheStamps)
{
    engine::Terrain* terrain = MakeTerrain();
    TerrainSpline* carver = MakeCarver({{100, 20, 0}, {100, 20, 200}});
    carver->textureZones = {{0.4f, 0.6f, 2, 1.0f, 0.1f},
                            {0.0f, 1.0f, 7, 1.0f, 0.1f}};  // layer 7 does not exist
    SplineModifier* stamp = AddStamp(carver, {100, 0, 150});
    stamp->radius = 5;
    stamp->falloff = 0;
    stamp->paintTexture = true;
    stamp->textureIndex = 1;
    carver->ApplySpline();

    // profileT 0.45 is 45 m from the left edge at x = 50 + 45: f = 0.05 / 0.1 = 0.5.
    EXPECT_NEAR(WeightsAt(terrain, 95, 50)[2], 0.5f, 1e-5f);
    EXPECT_NEAR(WeightsAt(terrain, 95, 50)[0], 0.5f, 1e-5f);
    EXPECT_NEAR(WeightsAt(terrain, 100, 50)[2], 1.0f, 1e-6f);
    EXPECT_EQ(WeightsAt(terrain, 80, 50), (std::vector<float>{1.0f, 0.0f, 0.0f}));  // outside the band
    // The stamp painted rock first (all of the cell); the band then painted over it.
    EXPECT_NEAR(WeightsAt(terrain, 100, 150)[2], 1.0f, 1e-6f);
    const std::vector<float> edge = WeightsAt(terrain, 104, 150);  // profileT 0.54: band weight 0.6
    EXPECT_NEAR(edge[0], 0.0f, 1e-6f);
    EXPECT_NEAR(edge[1], 0.4f, 1e-6f);
    EXPECT_NEAR(edge[2], 0.6f, 1e-6f);
    EXPECT_NEAR(WeightsAt(terrain, 100, 156)[1], 0.0f, 1e-6f);  // beyond the stamp: band only
    // Far from the road the map is as it was.
    EXPECT_EQ(WeightsAt(terrain, 180, 150), (std::vector<float>{1.0f, 0.0f, 0.0f}));

    // Paint Only repaints without touching the heights.
    const std::vector<float> heights = terrain->GetHeights();
    terrain->SetLayers(terrain->Layers());
    carver->PaintOnly();
    EXPECT_NEAR(WeightsAt(terrain, 95, 50)[2], 0.5f, 1e-5f);
    EXPECT_EQ(terrain->GetHeights(), heights);
}

TEST_F(TerrainSplineTest, FindsOnlyTheTerrainsItsPointsTouch)
{
    engine::Terrain* near = MakeTerrain();
    engine::Terrain* touching = MakeTerrain({250, 0, 0});  // the point box reaches x = 250 exactly
    engine::Terrain* far = MakeTerrain({251, 0, 0});
    engine::Terrain* below = MakeTerrain({0, -200, 0});  // its top is 100 m under the point's lower half
    TerrainSpline* carver = MakeCarver({{100, 20, 0}, {200, 20, 200}});
    carver->debugMode = true;
    carver->FindTerrains();
    ASSERT_EQ(carver->terrains.size(), 2u);
    EXPECT_EQ(carver->terrains[0].Get(), near);
    EXPECT_EQ(carver->terrains[1].Get(), touching);
    EXPECT_FALSE(carver->DoesSplineCrossTerrain(*far));
    EXPECT_FALSE(carver->DoesSplineCrossTerrain(*below));
    EXPECT_TRUE(log.Contains("Найдено террейнов: 2"));
}

TEST_F(TerrainSplineTest, RefusesWithoutTwoPointsOrATerrain)
{
    TerrainSpline* lone = MakeCarver({{100, 20, 0}});
    lone->ApplySpline();
    EXPECT_TRUE(log.Contains("Нужно минимум 2 точки!"));
    TerrainSpline* carver = MakeCarver({{100, 20, 0}, {100, 20, 200}});
    carver->ApplySpline();
    EXPECT_TRUE(log.Contains("Террейны не найдены!"));
    carver->PaintOnly();
    EXPECT_EQ(log.Count(LogLevel::Error), 2u);

    engine::Terrain* flat = MakeTerrain();
    flat->size.y = 0;
    carver->ApplySpline();
    EXPECT_EQ(log.Count(LogLevel::Error), 3u);
    EXPECT_FALSE(log.Contains("Сплайн применён к 1 террейнам"));
}

TEST_F(TerrainSplineTest, AddPointPlacesAChildAheadOfTheLastPoint)
{
    TerrainSpline* carver = MakeCarver({{5, 0, 0}});
    carver->AddPoint();
    ASSERT_EQ(carver->points.size(), 2u);
    EXPECT_EQ(carver->points[1]->GetGameObject().Name(), "Point_1");
    EXPECT_EQ(carver->points[1]->GetTransform().Position(), Vector3(5, 0, 20));
    EXPECT_EQ(carver->points[1]->width, 100.0f);
    // Every direct child is a control point, a stamp placed there too.
    AddStamp(carver, {0, 0, 0});
    carver->RefreshPoints();
    EXPECT_EQ(carver->points.size(), 3u);
}

TEST_F(TerrainSplineTest, LevelToolExitsNonZeroAndSavesNothingWhenTheCarverRefuses)
{
    RegisterLevelsTypes();
    const std::filesystem::path file = testsupport::MakeTempDir("carver-tool") / "Carver.json";
    {
        std::ofstream(file) << R"({"objects": [
            {"name": "Carver", "components": [{"type": "levels::RoadBuilder::terrain::TerrainSpline"}]},
            {"name": "P0", "parent": "Carver", "position": [0, 0, 0]},
            {"name": "P1", "parent": "Carver", "position": [0, 0, 50]}]})";
    }
    std::ifstream in(file);
    const std::string before((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(engine::LevelTool::Run({file.string(), "Carver", "Apply Spline"}, out, err), 1);
    EXPECT_NE(out.str().find("[Error] Террейны не найдены!"), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("nothing was saved"), std::string::npos) << err.str();
    std::ifstream again(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), std::istreambuf_iterator<char>()), before);
}

}  // namespace
}  // namespace levels::RoadBuilder::terrain
