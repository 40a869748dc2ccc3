// The shipped levels' collision meshes, the road and the terrain, must keep exactly the trees they have:
// every contact and query walks them node by node.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "tests/engine/physics/BvhHash.h"
#include "tests/support/TestPaths.h"

namespace levels
{
namespace
{

// Packs the positions without gaps, so vertex i starts at 3 * i (vertex 2 at element 6) and the
// mesh's triangle indices remain valid for the flat array.
std::vector<float> Floats(const engine::Mesh& mesh)
{
    std::vector<float> out;
    out.reserve(mesh.vertices.size() * 3);
    for (const engine::Vector3& v : mesh.vertices)
        out.insert(out.end(), {v.x, v.y, v.z});
    return out;
}

class LevelMeshBvhTest : public ::testing::Test
{
protected:
    // The scenes hold engine, effects and level components, so all three sets of types are
    // registered before a test opens one.
    void SetUp() override
    {
        engine::RegisterSceneTypes();
        engine::RegisterFxTypes();
        RegisterLevelsTypes();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    engine::LogCapture log;
};

TEST_F(LevelMeshBvhTest, TheRoadAndTerrainTreesStayExactlyAsBuilt)
{
    struct Case
    {
        const char* level;
        uint64_t road;     // the track's collision mesh, 16-bit
        uint64_t terrain;  // the terrain's surface, 32-bit
    };
    // Each hash depends on the mesh as well as on the tree builder, so an edit to a level's road
    // or terrain changes it too.
    const Case cases[] = {
        {"Level_Desert.json", 0xc5822ee3dd1c6069ull, 0x530c285bc7630046ull},
        {"Level_Hills.json", 0xb3272c98ebeda5a0ull, 0x13dcc249bf20e7ebull},
    };
    const std::filesystem::path content = testsupport::SourceDir() / "content";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        // Declared inside the loop, so each level gets a new host and the previous one is gone
        // before the next opens.
        engine::EditorHost host;
        ASSERT_TRUE(host.Open(content / "scenes" / c.level, content));
        engine::GameObject* track = host.Find("Track");
        ASSERT_NE(track, nullptr);
        // The collider's mesh is the one wanted here, since contacts walk its tree; the drawn mesh
        // belongs to the mesh filter.
        const engine::MeshPtr road = track->GetComponent<engine::MeshCollider>()->SharedMesh();
        ASSERT_NE(road, nullptr);
        engine::GameObject* ground = host.Find("Terrain");
        ASSERT_NE(ground, nullptr);
        const engine::MeshPtr terrain = ground->GetComponent<engine::Terrain>()->BuildSurfaceMesh();
        // 65535 is the largest 16-bit index, so a terrain above this count really needs 32-bit
        // indices and the two hashes cover both widths.
        EXPECT_GT(terrain->vertices.size(), 65535u);
        EXPECT_EQ(physicstest::BvhHash(Floats(*road), road->triangles), c.road);
        EXPECT_EQ(physicstest::BvhHash(Floats(*terrain), terrain->triangles), c.terrain);
    }
}

}  // namespace
}  // namespace levels
