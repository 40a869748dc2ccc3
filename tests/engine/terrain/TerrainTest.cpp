/*
 * Checks a terrain's height and layer grids, the mesh built from them, and their storage in a
 * scene file. Most tests use one small terrain from the fixture, write windows of cells into it
 * and read them back or sample them in world space. Heights are stored as fractions of size.y, and
 * both grids are addressed as row = z, column = x. The remaining tests cover play mode, a hash
 * that pins the exact surface, and reloading good and bad data.
 */
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/fx/Material.h"
#include "engine/fx/MeshRenderer.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/TerrainTypes.h"
#include "tests/support/TestPaths.h"

namespace engine
{
namespace
{

// Tests begin outside play mode, and the one that needs the visible mesh switches it on before
// adding its terrain. Shutting down after each test keeps terrains from leaking into the next,
// which matters for the list of active ones.
class TerrainTest : public ::testing::Test
{
protected:
    void SetUp() override { Runtime::SetPlaying(false); }
    void TearDown() override { Runtime::Shutdown(); }

    // A 100 x 50 x 100 m terrain at (10, 5, 20) with a 3 x 3 heightmap and three layers on a 4 x 4 alphamap.
    Terrain* MakeTerrain(const char* name = "Ground")
    {
        GameObject* object = GameObject::Create(name);
        object->GetTransform().SetPosition(Vector3(10, 5, 20));
        auto* terrain = object->AddComponent<Terrain>();
        terrain->size = Vector3(100, 50, 100);
        terrain->SetHeightmapResolution(3);
        terrain->SetAlphamapResolution(4);
        terrain->SetLayers(
            {{"grass", "", Color::Green()}, {"road", "", Color::Gray()}, {"dirt", "", Color::Red()}});
        return terrain;
    }

    LogCapture log;
};

TEST_F(TerrainTest, HeightWritesClampToTheUnitRangeAndKeepNaNOut)
{
    Terrain* terrain = MakeTerrain();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    ASSERT_TRUE(terrain->SetHeights(0, 0, 3, 1, {0.25f, 0.5f, 0.75f}));
    // Values outside 0 to 1 are clamped, while a NaN leaves the earlier 0.5 in place; the first
    // write exists to make that difference visible.
    ASSERT_TRUE(terrain->SetHeights(0, 0, 3, 1, {-0.5f, nan, 1.5f}));
    EXPECT_EQ(terrain->GetHeights(0, 0, 3, 1), (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_TRUE(log.Contains("Terrain: NaN heights left their cells unchanged"));
}

TEST_F(TerrainTest, WindowsAreRowMajorAndRefusedWhenTheyLeaveTheMap)
{
    Terrain* terrain = MakeTerrain();
    // Cell (x, z) is at index z * 3 + x, so the window fills 4 and 5 from its first row, then 7
    // and 8 from its second.
    ASSERT_TRUE(terrain->SetHeights(1, 1, 2, 2, {0.1f, 0.2f, 0.3f, 0.4f}));
    // Row = z, column = x: the window's second row is map row 2.
    EXPECT_EQ(terrain->GetHeights(), (std::vector<float>{0, 0, 0, 0, 0.1f, 0.2f, 0, 0.3f, 0.4f}));
    EXPECT_EQ(terrain->GetHeights(2, 1, 1, 2), (std::vector<float>{0.2f, 0.4f}));

    const uint64_t version = terrain->Version();
    struct Case
    {
        int x, y, w, h;
        std::size_t values;
    };
    // In turn: columns 2 to 3 of a map that ends at 2, a negative column, four rows of three, and
    // three values for four cells.
    for (const Case& c :
         {Case{2, 0, 2, 1, 2}, Case{-1, 0, 1, 1, 1}, Case{0, 0, 3, 4, 12}, Case{0, 0, 2, 2, 3}})
    {
        EXPECT_FALSE(terrain->SetHeights(c.x, c.y, c.w, c.h, std::vector<float>(c.values, 1.0f)))
            << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
    EXPECT_TRUE(terrain->GetHeights(2, 0, 2, 1).empty());
    // A refused write must not count as a change; neither the version nor any height may move, as
    // a partial write would leave 1.0 in cell 4.
    EXPECT_EQ(terrain->Version(), version);
    EXPECT_EQ(terrain->GetHeights()[4], 0.1f);
}

TEST_F(TerrainTest, BadResolutionsAreRefusedAndKeepTheMap)
{
    Terrain* terrain = MakeTerrain();
    // One point cannot span a cell, zero and negative sizes mean nothing, and 4098 is over the
    // upper limit.
    for (int r : {1, 0, -3, 4098})
    {
        EXPECT_FALSE(terrain->SetHeightmapResolution(r)) << r;
        EXPECT_FALSE(terrain->SetAlphamapResolution(r)) << r;
    }
    EXPECT_EQ(terrain->HeightmapResolution(), 3);
    EXPECT_EQ(terrain->AlphamapWidth(), 4);
}

TEST_F(TerrainTest, AlphamapHoldsEveryLayerPerCellAndStartsOnTheFirstLayer)
{
    Terrain* terrain = MakeTerrain();
    EXPECT_EQ(terrain->AlphamapLayers(), 3);
    EXPECT_EQ(terrain->GetAlphamaps(3, 3, 1, 1), (std::vector<float>{1, 0, 0}));
    // Weights are grouped by cell, three at a time: cell (2, 1) gets 0.2, 0.8, 0 and cell (3, 1)
    // gets 0, 0.5, 0.5.
    ASSERT_TRUE(terrain->SetAlphamaps(2, 1, 2, 1, {0.2f, 0.8f, 0.0f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(terrain->GetAlphamaps(3, 1, 1, 1), (std::vector<float>{0.0f, 0.5f, 0.5f}));
    const std::vector<float> all = terrain->GetAlphamaps();
    ASSERT_EQ(all.size(), 4u * 4u * 3u);
    // Row 1, column 2, layer 1 of a 4-wide map is at (1 * 4 + 2) * 3 + 1 = 19.
    EXPECT_EQ(all[(1 * 4 + 2) * 3 + 1], 0.8f);
    EXPECT_FALSE(terrain->SetAlphamaps(0, 0, 1, 1, {1.0f, 0.0f}));  // two weights for three layers
}

TEST_F(TerrainTest, SampleHeightIsBilinearInMetresAboveTheBaseAndClampedAtTheEdges)
{
    Terrain* terrain = MakeTerrain();
    // The first two rows are equal and rise along x; the last row is at full height, so z matters
    // only between rows 1 and 2.
    ASSERT_TRUE(terrain->SetHeights(0, 0, 3, 3, {0, 0.2f, 0.4f, 0, 0.2f, 0.4f, 1, 1, 1}));
    struct Case
    {
        Vector3 world;
        float metres;
    };
    // Cells are 50 m apart starting at (10, 20); 0.2 is 10 m.
    for (const Case& c :
         {Case{{10, 0, 20}, 0}, Case{{60, 99, 20}, 10}, Case{{35, 0, 20}, 5}, Case{{35, 0, 45}, 5},
          Case{{110, 0, 95}, 35}, Case{{-500, 0, 500}, 50}, Case{{500, 0, -500}, 20}})
    {
        // For (110, 95) the column is 2 and the row (95 - 20) / 50 = 1.5, halfway between 0.4 and
        // 1, so 0.7 * 50 = 35 m. The point's own y is ignored and the base height of 5 is not
        // added. Points far outside take the nearest edge, as (-500, 500) takes the corner at 50
        // m.
        EXPECT_NEAR(terrain->SampleHeight(c.world), c.metres, 1e-4f) << c.world.x << "," << c.world.z;
    }
}

TEST_F(TerrainTest, ActiveTerrainsSkipInactiveOnesInSceneOrder)
{
    Terrain* first = MakeTerrain("A");
    Terrain* off = MakeTerrain("B");
    Terrain* third = MakeTerrain("C");
    off->GetGameObject().SetActive(false);
    EXPECT_EQ(Terrain::ActiveTerrains(), (std::vector<Terrain*>{first, third}));
    EXPECT_EQ(Terrain::ActiveTerrain(), first);
}

TEST_F(TerrainTest, PlayModeShowsASplatMeshThatAlsoCollides)
{
    Terrain* terrain = MakeTerrain();
    ASSERT_TRUE(terrain->SetHeights(0, 2, 3, 1, {1, 1, 1}));
    ASSERT_TRUE(terrain->SetAlphamaps(3, 3, 1, 1, {0.25f, 0.75f, 0.0f}));
    const MeshPtr mesh = terrain->BuildSurfaceMesh();
    ASSERT_EQ(mesh->vertices.size(), 9u);
    // Three points a side make 2 x 2 cells, each with two triangles: 4 * 2 * 3 = 24 indices.
    EXPECT_EQ(mesh->triangles.size(), 24u);
    // Vertex 7 is row 2, column 1; the terrain's position of (10, 5, 20) is not in it.
    EXPECT_EQ(mesh->vertices[7], Vector3(50, 50, 100));          // local to the base corner
    // The first layer's weight of 0.25 is not stored; red carries the second layer's 0.75.
    EXPECT_EQ(mesh->colors[8], Color(0.75f, 0.0f, 0.0f, 0.0f));  // layers 1-4 in R, G, B, A
    EXPECT_TRUE(mesh->normals.empty());  // the renderer works them out as it uploads the surface
    EXPECT_GT(Mesh::SmoothNormals(mesh->vertices, mesh->triangles)[0].y, 0.0f);  // faces point up

    // Play mode has to be on before the component is added, since adding it is what creates the
    // filter, renderer and collider checked below.
    Runtime::SetPlaying(true);
    GameObject* object = GameObject::Create("Shown");
    auto* shown = object->AddComponent<Terrain>();
    ASSERT_NE(object->GetComponent<MeshFilter>(), nullptr);
    ASSERT_NE(object->GetComponent<MeshCollider>(), nullptr);
    // Both must hold the same mesh object, so what is seen and what is hit cannot drift apart.
    EXPECT_EQ(object->GetComponent<MeshCollider>()->SharedMesh(),
              object->GetComponent<MeshFilter>()->SharedMesh());
    const auto material = object->GetComponent<MeshRenderer>()->GetMaterial();
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(material->shaderName, "Road/Splat");
    EXPECT_EQ(material->splatColors.size(), 5u);
    EXPECT_EQ(shown->HeightmapResolution(), 33);
}

// The surface is what the car drives on: a faster build must give the same floats, bit for bit.
TEST_F(TerrainTest, SurfaceOfAPaintedBumpyTerrainStaysBitForBit)
{
    Terrain* terrain = MakeTerrain();
    terrain->size = Vector3(400, 100, 1400);
    // The two grids differ in size, so the vertices do not line up one to one with the weight
    // cells.
    constexpr int r = 65, a = 24;
    ASSERT_TRUE(terrain->SetHeightmapResolution(r));
    ASSERT_TRUE(terrain->SetAlphamapResolution(a));
    // A fixed seed and integer arithmetic give the same sequence on each run; a library random
    // source might not.
    uint64_t state = 3;
    auto next = [&state]
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The shift leaves the top 20 bits, and dividing by 2^20 gives a value from 0 up to but
        // not including 1, which a float holds exactly.
        return static_cast<float>(state >> 44) / 1048576.0f;
    };
    std::vector<float> heights(r * r), weights(a * a * 3);
    // Heights draw from the sequence before weights; swapping the two loops would change the data
    // and therefore the hash.
    for (float& h : heights)
        h = next();
    for (float& w : weights)
        w = next();
    ASSERT_TRUE(terrain->SetHeights(0, 0, r, r, heights));
    ASSERT_TRUE(terrain->SetAlphamaps(0, 0, a, a, weights));
    const MeshPtr mesh = terrain->BuildSurfaceMesh();

    uint64_t hash = 1469598103934665603ull;
    auto mix = [&hash](const auto& values)
    {
        // The raw bytes are hashed, so even 0.0 turning into -0.0 counts as a difference, which a
        // comparison of floats would miss.
        const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
        for (size_t i = 0; i < values.size() * sizeof(values[0]); ++i)
            hash = (hash ^ bytes[i]) * 1099511628211ull;
    };
    mix(mesh->vertices);
    mix(Mesh::SmoothNormals(mesh->vertices, mesh->triangles));  // what the renderer draws it with
    mix(mesh->uv);
    mix(mesh->colors);
    mix(mesh->triangles);
    // The box corners are copied into a vector because mix needs data() and size().
    const Vector3 box[2] = {mesh->GetBounds().Min(), mesh->GetBounds().Max()};
    mix(std::vector<Vector3>(box, box + 2));
    // The value depends on the seed, the sizes and the order of the mix calls as well as on the
    // surface, so changing any of them needs a new constant.
    EXPECT_EQ(hash, 0x87c4760cfb1968f2ull);
    EXPECT_TRUE(mesh->normals.empty());
    EXPECT_TRUE(mesh->tangents.empty());
    // 65 * 65 = 4225 vertices, few enough for 16-bit indices.
    EXPECT_EQ(mesh->indexFormat, IndexFormat::UInt16);
}

TEST_F(TerrainTest, SavedWithTheSceneAndReloadedByteForByte)
{
    RegisterSceneTypes();
    RegisterFxTypes();
    RegisterPhysicsTypes();
    RegisterTerrainTypes();
    const std::filesystem::path file = testsupport::MakeTempDir("terrain-scene") / "Terrain.json";
    {
        std::ofstream(file)
            << R"({"objects": [{"name": "Ground", "components": [{"type": "engine::Terrain"}]}]})";
    }
    std::string first;
    {
        EditorHost host;
        ASSERT_TRUE(host.Open(file, file.parent_path()));
        auto* terrain = host.Find("Ground")->GetComponent<Terrain>();
        ASSERT_NE(terrain, nullptr);
        terrain->SetHeightmapResolution(5);
        terrain->SetAlphamapResolution(2);
        terrain->SetLayers(
            {{"grass", "Textures/Grass.png", Color(0.1f, 0.6f, 0.2f, 1)}, {"road", "", Color::Gray()}});
        std::vector<float> heights(25);
        // Dividing by 24 spreads the 25 cells from 0 to exactly 1, so none is clamped and the last
        // cell, (4, 4), reads back as 1.
        for (std::size_t i = 0; i < heights.size(); ++i)
            heights[i] = static_cast<float>(i) / 24.0f;
        terrain->SetHeights(0, 0, 5, 5, heights);
        terrain->SetAlphamaps(1, 1, 1, 1, {0.3f, 0.7f});
        ASSERT_TRUE(host.Save());
        first = host.SceneText();
        // The first scene is torn down so that the second host has to rebuild the terrain from the
        // file.
        Runtime::Shutdown();
    }
    EditorHost host;
    ASSERT_TRUE(host.Open(file, file.parent_path()));
    EXPECT_EQ(host.LoadErrors(), 0);
    const auto* terrain = host.Find("Ground")->GetComponent<Terrain>();
    EXPECT_EQ(terrain->GetHeights(4, 4, 1, 1), (std::vector<float>{1.0f}));
    EXPECT_EQ(terrain->GetAlphamaps(1, 1, 1, 1), (std::vector<float>{0.3f, 0.7f}));
    EXPECT_EQ(terrain->Layers()[0].diffuseTexture, "Textures/Grass.png");
    // Saving and loading must not alter a single character, or unchanged scenes would differ after
    // each save.
    EXPECT_EQ(host.SceneText(), first);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << ::testing::PrintToString(log.Texts());
}

TEST_F(TerrainTest, GridsThatDisagreeWithTheirResolutionRestartWithAnError)
{
    RegisterSceneTypes();
    RegisterTerrainTypes();
    const std::filesystem::path file = testsupport::MakeTempDir("terrain-bad") / "Bad.json";
    {
        std::ofstream(file) << R"({"objects": [{"name": "Ground", "components": [{"type": "engine::Terrain",
            "fields": {"heightmapResolution": 3, "heights": [0.5, 0.5]}}]}]})";
    }
    EditorHost host;
    ASSERT_TRUE(host.Open(file, file.parent_path()));
    const auto* terrain = host.Find("Ground")->GetComponent<Terrain>();
    // The file gives two heights where resolution 3 needs 9. The scene still opens, and the grid
    // is nine zeros rather than the two 0.5 values padded out.
    EXPECT_EQ(terrain->GetHeights(), std::vector<float>(9, 0.0f));
    EXPECT_TRUE(log.Contains("Terrain \"Ground\": 2 heights for resolution 3; the heightmap restarts flat"));
}

}  // namespace
}  // namespace engine
