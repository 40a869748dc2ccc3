/*
 * Stamps pits and hills into a flat heightmap and reads single cells back to check their depth,
 * outline and limits. SetUp lays the ground at half height with the stamp over its centre; a test
 * then changes the stamp's fields, calls Apply and compares normalised heights or the logged
 * message. Apply works on the ground as it finds it, so tests refill the heights before measuring
 * a new profile.
 */
#include "levels/terrain/TerrainHole.h"

#include <gtest/gtest.h>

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

using engine::Vector3;

// A 1000 x 100 x 1000 m terrain with 513 x 513 heights at 0.5; the stamp at the centre cell (256, 256).
class TerrainHoleTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::SetPlaying(false);
        ground = engine::GameObject::Create("Ground")->AddComponent<engine::Terrain>();
        ground->size = Vector3(1000, 100, 1000);
        ground->SetHeightmapResolution(513);
        ground->SetHeights(0, 0, 513, 513, std::vector<float>(513u * 513u, 0.5f));
        engine::GameObject* object = engine::GameObject::Create("Hole");
        object->GetTransform().SetPosition(Vector3(500, 0, 500));
        hole = object->AddComponent<TerrainHole>();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    float At(int column, int row) const { return ground->GetHeights(column, row, 1, 1)[0]; }

    engine::Terrain* ground = nullptr;
    TerrainHole* hole = nullptr;
    engine::LogCapture log;
};

TEST_F(TerrainHoleTest, ThreeCellHalfExtentWithAConeToCosineProfile)
{
    // hx = trunc(ceil(10 / 1000 * 513) / 2) = trunc(6 / 2) = 3; cells are 1000 / 513 m apart.
    struct Case
    {
        // The value 0.3 lands 0.3 of the way between the two extremes: 0.6101 + 0.3 * (0.7440 -
        // 0.6101) = 0.6503.
        float falloff;
        float oneCellOut;  // profile one cell from the centre: a = 1.949 / 5 = 0.3899
    };
    for (const Case& c : {Case{0.0f, 0.6101f}, Case{1.0f, 0.7440f}, Case{0.3f, 0.6503f}})
    {
        // Without the refill the second pass would dig into the first pit and the centre would
        // read 0.40, not 0.45.
        ground->SetHeights(0, 0, 513, 513, std::vector<float>(513u * 513u, 0.5f));
        hole->falloff = c.falloff;
        hole->Apply();
        EXPECT_NEAR(At(256, 256), 0.45f, 1e-6f) << c.falloff;  // p = 1 at the centre: -5 m of 100
        EXPECT_NEAR(At(257, 256), 0.5f - 0.05f * c.oneCellOut, 2e-4f) << c.falloff;
        EXPECT_EQ(At(259, 256), 0.5f);  // inside the block, but a = 1.17
        // Four cells out lies past the half extent of 3, so this cell is not part of the block at
        // all.
        EXPECT_EQ(At(260, 256), 0.5f);
    }
    EXPECT_TRUE(log.Contains("Яма создан! Размер: 10x10, Высота: -5"));

    // A box reaches its corners, an ellipse does not.
    ground->SetHeights(0, 0, 513, 513, std::vector<float>(513u * 513u, 0.5f));
    hole->height = 20;
    hole->Apply();
    // Two cells are 3.9 m, within 5 m on each axis, but the diagonal is 5.5 m, so this corner
    // belongs to the box and not to the ellipse.
    EXPECT_GT(At(258, 258), 0.5f);
    EXPECT_TRUE(log.Contains("Холм создан! Размер: 10x10, Высота: 20"));
    ground->SetHeights(0, 0, 513, 513, std::vector<float>(513u * 513u, 0.5f));
    hole->circular = true;
    hole->Apply();
    EXPECT_EQ(At(258, 258), 0.5f);
    EXPECT_GT(At(258, 256), 0.5f);
}

TEST_F(TerrainHoleTest, HeightsStayInsideTheRangeAndBadSizesChangeNothing)
{
    // Half height less 500 m of 100 would be -4.5, so the result has to be clamped to 0.
    hole->height = -500;
    hole->Apply();
    EXPECT_EQ(At(256, 256), 0.0f);

    const std::vector<float> before = ground->GetHeights();
    for (float size : {0.0f, -3.0f})
    {
        hole->sizeX = size;
        hole->Apply();
        EXPECT_EQ(ground->GetHeights(), before) << size;
    }
    // sizeX is valid again, which leaves the zero sizeZ as the one reason to refuse.
    hole->sizeX = 10;
    hole->sizeZ = 0;
    hole->Apply();
    EXPECT_EQ(ground->GetHeights(), before);

    engine::Object::Destroy(&ground->GetGameObject());
    // With both sizes valid, the missing terrain is what stops this Apply. The ground pointer must
    // not be used from here on.
    hole->sizeZ = 10;
    hole->Apply();
    EXPECT_TRUE(log.Contains("Террейн не найден!"));
}

}  // namespace
}  // namespace levels::RoadBuilder::terrain
