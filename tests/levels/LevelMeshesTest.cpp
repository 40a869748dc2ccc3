// The shipped levels' road and terrain meshes must keep exactly what is built from them: the collision
// trees, which every contact and query walks node by node, and the coarse levels the renderer draws, which
// screenshots compare byte for byte however many threads build them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshChunks.h"
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "tests/engine/physics/BvhHash.h"
#include "tests/support/TestPaths.h"

namespace levels
{
namespace
{

// Lays the vertices out as x, y, z triples in their original order. Triangle index k then refers
// to elements 3k to 3k + 2, which is why the triangles can be passed on to the tree hash
// unchanged.
std::vector<float> Floats(const engine::Mesh& mesh)
{
    std::vector<float> out;
    out.reserve(mesh.vertices.size() * 3);
    for (const engine::Vector3& v : mesh.vertices)
        out.insert(out.end(), {v.x, v.y, v.z});
    return out;
}

// Folds words into one 64-bit value a byte at a time, FNV-1a style. The order of the Add calls is
// part of the result, so adding, dropping or moving a call in LevelsHash changes the expected
// constants below.
struct Hash
{
    uint64_t value = 14695981039346656037ull;
    void Add(uint64_t word)
    {
        // Always eight rounds, even for small words: 5 feeds the byte 5 and then seven zeros.
        // Shifting instead of reading memory keeps the value the same on machines of either byte
        // order.
        for (int k = 0; k < 8; ++k)
        {
            value ^= (word >> (8 * k)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    // Takes the float's 32 bits as they are, so a difference in the last bit of a bound or an
    // error value is enough to change the hash. There is no tolerance.
    void Add(float f) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(f))); }
    void Add(const engine::Vector3& v)
    {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
};

// What the renderer uploads for a split mesh: its index order, chunks and levels (of which it must have
// some).
uint64_t LevelsHash(const engine::Mesh& mesh)
{
    // The mesh comes in as const and is hashed again later, so chunking and adding levels work on
    // this separate index list.
    std::vector<uint32_t> indices = mesh.triangles;
    // Falls back to computed smooth normals when the counts differ, which includes a mesh that has
    // no normals at all.
    const std::vector<engine::Vector3> normals =
        mesh.normals.size() == mesh.vertices.size()
            ? mesh.normals
            : engine::Mesh::SmoothNormals(mesh.vertices, mesh.triangles);
    // Build comes first, as AddLevels extends the chunks it makes. Both are given the same index
    // list, and that list is hashed after them in its final state.
    std::vector<engine::MeshChunk> chunks = engine::MeshChunks::Build(mesh.vertices, indices);
    engine::MeshChunks::AddLevels(mesh.vertices, normals, mesh.colors, indices, chunks);
    // Without this check a mesh that got no levels would still produce a hash, covering its
    // indices and chunks alone.
    EXPECT_TRUE(std::any_of(chunks.begin(), chunks.end(),
                            [](const engine::MeshChunk& chunk) { return !chunk.levels.empty(); }));
    Hash hash;
    for (uint32_t index : indices)
        hash.Add(static_cast<uint64_t>(index));
    for (const engine::MeshChunk& chunk : chunks)
    {
        hash.Add(chunk.bounds.Min());
        hash.Add(chunk.bounds.Max());
        // The start goes in the upper 32 bits and the count in the lower: 12 and 9 become
        // 0x0000000C00000009. Widening before the shift keeps the start's bits.
        hash.Add(static_cast<uint64_t>(chunk.first) << 32 | chunk.count);
        for (const engine::MeshLevel& level : chunk.levels)
        {
            hash.Add(static_cast<uint64_t>(level.first) << 32 | level.count);
            hash.Add(level.error);
            hash.Add(level.rowSpan);
            hash.Add(level.columnSpan);
        }
    }
    return hash.value;
}

// Both tests get their meshes through Open, which loads a level and hands back everything needed
// to keep those meshes alive.
class LevelMeshesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterSceneTypes();
        engine::RegisterFxTypes();
        RegisterLevelsTypes();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    // The shipped level opened as the level tools open it: its track and its terrain's surface.
    struct Shipped
    {
        // Held by pointer so that a Shipped can be moved while the host itself stays at one
        // address. The track is a plain pointer to an object found through this host, so keep the
        // Shipped for as long as the track is used.
        std::unique_ptr<engine::EditorHost> host = std::make_unique<engine::EditorHost>();
        engine::GameObject* track = nullptr;
        engine::MeshPtr terrain;
    };
    // Returns a value, so it can use only the EXPECT checks, which do not stop it. On failure the
    // track or terrain stays null, and callers must test both before using them.
    static Shipped Open(const char* level)
    {
        const std::filesystem::path content = testsupport::SourceDir() / "content";
        Shipped shipped;
        EXPECT_TRUE(shipped.host->Open(content / "scenes" / level, content));
        shipped.track = shipped.host->Find("Track");
        EXPECT_NE(shipped.track, nullptr);
        engine::GameObject* ground = shipped.host->Find("Terrain");
        EXPECT_NE(ground, nullptr);
        // Needed because the EXPECT above lets execution continue with a null ground; the terrain
        // then stays null for the caller to find.
        if (ground)
            shipped.terrain = ground->GetComponent<engine::Terrain>()->BuildSurfaceMesh();
        return shipped;
    }

    engine::LogCapture log;
};

// Hashes the collision trees of both levels. The road comes from the collider and not from the
// mesh filter, because contacts use that mesh.
TEST_F(LevelMeshesTest, TheRoadAndTerrainTreesStayExactlyAsBuilt)
{
    struct Case
    {
        const char* level;
        uint64_t road;     // the track's collision mesh, 16-bit
        uint64_t terrain;  // the terrain's surface, 32-bit
    };
    const Case cases[] = {
        {"Level_Desert.json", 0xc5822ee3dd1c6069ull, 0x530c285bc7630046ull},
        {"Level_Hills.json", 0xb3272c98ebeda5a0ull, 0x13dcc249bf20e7ebull},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        const Shipped shipped = Open(c.level);
        // Stops here if Open left something null, before the pointers are followed below.
        ASSERT_TRUE(shipped.track && shipped.terrain);
        const engine::MeshPtr road = shipped.track->GetComponent<engine::MeshCollider>()->SharedMesh();
        ASSERT_NE(road, nullptr);
        // Indices above 65535 do not fit in 16 bits, so this keeps the terrain case on the 32-bit
        // side that its hash stands for.
        EXPECT_GT(shipped.terrain->vertices.size(), 65535u);
        EXPECT_EQ(physicstest::BvhHash(Floats(*road), road->triangles), c.road);
        EXPECT_EQ(physicstest::BvhHash(Floats(*shipped.terrain), shipped.terrain->triangles), c.terrain);
    }
}

// Runs LevelsHash on the same two meshes outside and then inside a pool batch and expects equal
// constants, which is how independence from the thread count is checked.
TEST_F(LevelMeshesTest, TheRoadAndTerrainLevelsStayExactlyAsBuiltOnOneThreadOrMany)
{
    struct Case
    {
        const char* level;
        uint64_t road;
        uint64_t terrain;
    };
    const Case cases[] = {
        {"Level_Desert.json", 0xb7ba77b24c627593ull, 0xe7c5337887774ff4ull},
        {"Level_Hills.json", 0x5d7352ee1b884996ull, 0x0024bcdf9cd9b9b2ull},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        const Shipped shipped = Open(c.level);
        ASSERT_TRUE(shipped.track && shipped.terrain);
        ASSERT_NE(shipped.track->GetComponent<engine::MeshFilter>(), nullptr);
        const engine::MeshPtr road = shipped.track->GetComponent<engine::MeshFilter>()->SharedMesh();
        ASSERT_NE(road, nullptr);
        // A reference into the shared mesh, valid because shipped lives to the end of the loop
        // body, past the batch that uses it.
        const engine::Mesh& terrain = *shipped.terrain;
        EXPECT_EQ(LevelsHash(*road), c.road);
        EXPECT_EQ(LevelsHash(terrain), c.terrain);
        // Inside a batch of the pool the levels are built on the calling thread alone.
        uint64_t alone[2] = {};
        // One item suffices, as being inside a batch is what matters. Both results are written
        // through references and read straight after, so this relies on ParallelFor returning once
        // the work is done.
        engine::WorkerPool::ParallelFor(
            1, [&](size_t) { alone[0] = LevelsHash(*road), alone[1] = LevelsHash(terrain); });
        EXPECT_EQ(alone[0], c.road);
        EXPECT_EQ(alone[1], c.terrain);
    }
}

}  // namespace
}  // namespace levels
