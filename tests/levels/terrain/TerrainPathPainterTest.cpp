/*
 * Paints a road layer and flattens ground along a chain of points, then checks single cells of the
 * weight and height maps. MakePainter builds a root with one child per position and has the
 * painter collect them, after which a test calls one painter operation and reads the terrain or
 * the log. Points and their width settings sit in two parallel lists, points and pathPoints,
 * matched by index. Painting and flattening write to the shared terrain of the fixture, so results
 * add up within a test unless it resets them.
 */
#include "levels/terrain/TerrainPathPainter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/terrain/Terrain.h"

namespace levels::RoadBuilder::terrain
{
namespace
{

using engine::LogLevel;
using engine::Vector3;

// A 100 x 100 x 100 m terrain at the origin: 101 x 101 heights and weights (cell centres 1 m apart,
// metres per cell 100 / 101), layers grass, road, dirt, all grass.
class TerrainPathPainterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        engine::GameObject* object = engine::GameObject::Create("Ground");
        ground = object->AddComponent<engine::Terrain>();
        ground->size = Vector3(100, 100, 100);
        ground->SetHeightmapResolution(101);
        ground->SetAlphamapResolution(101);
        ground->SetLayers({{"grass", "", {}}, {"road", "", {}}, {"dirt", "", {}}});
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    TerrainPathPainter* MakePainter(const std::vector<Vector3>& positions)
    {
        engine::GameObject* root = engine::GameObject::Create("Path");
        auto* painter = root->AddComponent<TerrainPathPainter>();
        for (std::size_t i = 0; i < positions.size(); ++i)
            engine::GameObject::Create("Point_" + std::to_string(i), &root->GetTransform())
                ->GetTransform()
                .SetPosition(positions[i]);
        // The children must exist before this call, since it is what fills points and pathPoints
        // from them.
        painter->RefreshPoints();
        return painter;
    }

    // A cell holds one weight per layer in layer order, so index 1 is the road.
    float Road(int x, int z) const { return ground->GetAlphamaps(x, z, 1, 1)[1]; }
    float Height(int x, int z) const { return ground->GetHeights(x, z, 1, 1)[0]; }

    engine::Terrain* ground = nullptr;
    engine::LogCapture log;
};

TEST_F(TerrainPathPainterTest, CentreCellsRoundHalvesToEven)
{
    struct Case
    {
        float x;
        int column;
    };
    // Rounding halves up would send 2.5 to column 3; to even it goes to 2, while 3.5 goes to 4.
    // The slightly negative -0.4 still rounds to column 0.
    for (const Case& c : {Case{2.5f, 2}, Case{3.5f, 4}, Case{2.6f, 3}, Case{-0.4f, 0}})
    {
        // Setting the layers again puts the map back to all grass, so the road cell of the
        // previous case does not linger.
        ground->SetLayers(ground->Layers());
        // Two points at one spot meet the minimum of two while keeping the path at a single place.
        TerrainPathPainter* painter = MakePainter({{c.x, 0, 50}, {c.x, 0, 50}});
        ASSERT_TRUE(painter->Initialize());
        std::vector<float> weights = ground->GetAlphamaps();
        painter->PaintAt(weights, Vector3(c.x, 0, 50), 0.5f);  // reaches the centre cell only
        // PaintAt changes the caller's array, so the terrain shows nothing until the weights are
        // written back.
        ground->SetAlphamaps(0, 0, 101, 101, weights);
        for (int column = 0; column < 6; ++column)
            EXPECT_EQ(Road(column, 50), column == c.column ? 1.0f : 0.0f) << c.x << " column " << column;
    }
}

TEST_F(TerrainPathPainterTest, PaintFadesOverTheSoftEdgeAndSkipsCellsOutsideTheMap)
{
    // Width 4, softness 0.3: full weight out to 1.4 m, then linear to 0 at 2 m. Cells are 0.99 m apart.
    TerrainPathPainter* painter = MakePainter({{0, 0, 50}, {0, 0, 50}});
    // The path lies on the map's edge, so half of the brush falls on negative columns that have to
    // be skipped.
    painter->PaintPath();
    EXPECT_TRUE(log.Contains("Дорожка нарисована!"));
    EXPECT_EQ(Road(0, 50), 1.0f);
    EXPECT_EQ(Road(1, 50), 1.0f);
    // Two cells are 1.980 m, or 0.990 of the 2 m half width; that is 0.290 into the 0.3 soft band,
    // which leaves a weight of about 0.033.
    const float edge = 1.0f - (2.0f * 100.0f / 101.0f / 2.0f - 0.7f) / 0.3f;
    EXPECT_NEAR(Road(2, 50), edge, 1e-5f);
    // Grass gives up exactly what the road takes, so the cell still sums to one.
    EXPECT_NEAR(ground->GetAlphamaps(2, 50, 1, 1)[0], 1.0f - edge, 1e-5f);
    EXPECT_EQ(Road(3, 50), 0.0f);
    EXPECT_EQ(Road(0, 53), 0.0f);
}

TEST_F(TerrainPathPainterTest, RefusesMissingLayersPointsAndTerrain)
{
    TerrainPathPainter* painter = MakePainter({{10, 0, 10}, {90, 0, 90}});
    // These are the nearest invalid indices on either side of the valid range 0 to 2.
    for (int index : {-1, 3})
    {
        painter->roadTextureIndex = index;
        painter->PaintPath();
        EXPECT_TRUE(log.Contains("Текстура " + std::to_string(index) + " не существует! Всего слоёв: 3"));
    }
    // The path runs along this diagonal, so a refused call that painted anyway would show here.
    for (int cell = 0; cell < 101; ++cell)
        ASSERT_EQ(Road(cell, cell), 0.0f);

    TerrainPathPainter* lone = MakePainter({{10, 0, 10}});
    lone->FlattenPath();
    EXPECT_TRUE(log.Contains("Нужно минимум 2 точки! Добавь дочерние объекты или используй 'Add Point'"));
    engine::Object::Destroy(&ground->GetGameObject());
    painter->FlattenPath();
    painter->ResetTerrain();
    painter->SnapPointsToTerrain();
    // Two bad texture indices, one path with a single point and three calls without a terrain make
    // six errors, one for each refusal.
    EXPECT_EQ(log.Count(LogLevel::Error), 6u);
}

TEST_F(TerrainPathPainterTest, FlattenPullsTheGroundToThePointsAlongStraightSegments)
{
    // A zig-zag: painting would curve through the middle segment, flattening follows its chord.
    TerrainPathPainter* painter = MakePainter({{20, 30, 10}, {20, 30, 40}, {60, 30, 60}, {60, 30, 90}});
    // The default flatten width is 100 m, which would level the whole area and hide whether the
    // chord or a curve was followed.
    for (const auto& point : painter->pathPoints)
        point->flattenWidth = 2;
    painter->FlattenPath();
    EXPECT_TRUE(log.Contains("Террейн выровнен!"));
    EXPECT_NEAR(Height(20, 25), 0.3f, 1e-6f);
    EXPECT_NEAR(Height(40, 50), 0.3f, 1e-6f);  // the chord's midpoint
    // This cell is 10 m beside the first segment, far outside a 2 m wide strip.
    EXPECT_EQ(Height(30, 25), 0.0f);

    // A point above the top writes the top; a zero width leaves the ground alone.
    painter->points[0]->SetPosition(Vector3(20, 500, 10));
    painter->pathPoints[1]->flattenWidth = 0;
    // Both ends of the first segment need a zero width, because the width is interpolated between
    // them.
    painter->pathPoints[0]->flattenWidth = 0;
    painter->FlattenPath();
    // The cell keeps 0.3 from the first flattening although its point now stands at 500 m.
    EXPECT_NEAR(Height(20, 10), 0.3f, 1e-6f);
    for (const auto& point : painter->pathPoints)
        point->flattenWidth = 4;
    painter->FlattenPath();
    // 500 m on a 100 m terrain would be 5.0 and is cut to 1.
    EXPECT_EQ(Height(20, 10), 1.0f);
    // A zero width invites 0 / 0, and one NaN would spoil a cell without failing the comparisons
    // above.
    for (float h : ground->GetHeights())
        ASSERT_FALSE(std::isnan(h));
}

TEST_F(TerrainPathPainterTest, ResetSnapAndAddPoint)
{
    TerrainPathPainter* painter = MakePainter({{20, 7, 10}, {20, 7, 40}});
    painter->resetHeight = 0.25f;
    // The reset comes before the flattening: a far cell reads 0.25 while the path reads 7 m of
    // 100. In the other order the reset would wipe the path.
    painter->RebuildPath();
    EXPECT_TRUE(log.Contains("Террейн сброшен на высоту 0.25"));
    EXPECT_EQ(Height(90, 90), 0.25f);
    EXPECT_NEAR(Height(20, 20), 0.07f, 1e-6f);

    ground->GetTransform().SetPosition(Vector3(0, -10, 0));
    painter->SnapPointsToTerrain();
    EXPECT_TRUE(log.Contains("Точки прижаты к террейну!"));
    // The surface is 7 m above the terrain's own base, which now lies at -10, so the point ends at
    // -3 in world space.
    EXPECT_NEAR(painter->points[0]->Position().y, 7.0f - 10.0f, 1e-4f);

    painter->AddPoint();
    ASSERT_EQ(painter->points.size(), 3u);
    EXPECT_EQ(painter->points[2]->GetGameObject().Name(), "Point_2");
    // The new point goes 10 m further along z than the last one, from 40 to 50.
    EXPECT_NEAR(painter->points[2]->Position().z, 50.0f, 1e-5f);
    EXPECT_EQ(painter->pathPoints[2]->paintWidth, 4.0f);
    EXPECT_EQ(painter->GetFlattenWidth(1, 0.5f), 100.0f);
    painter->pathPoints[1]->paintWidth = 8;
    // Halfway between the widths 4 and 8 of points 0 and 1.
    EXPECT_EQ(painter->GetPaintWidth(0, 0.5f), 6.0f);
    EXPECT_EQ(painter->GetPaintWidth(2, 0.5f), 4.0f);  // the last point interpolates towards itself
}

}  // namespace
}  // namespace levels::RoadBuilder::terrain
