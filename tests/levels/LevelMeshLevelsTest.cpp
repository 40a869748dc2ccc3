// The coarse levels the renderer builds for the shipped levels' road and terrain must stay exactly as they
// are, however many threads build them: screenshots compare byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <filesystem>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/render/MeshChunks.h"
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "tests/support/TestPaths.h"

namespace levels
{
namespace
{

// Running 64-bit hash in the FNV-1a manner: XOR in a byte, then multiply. Each step depends on the
// one before, so the same words in another order give another value, and a changed index order is
// noticed.
struct Hash
{
    uint64_t value = 14695981039346656037ull;
    void Add(uint64_t word)
    {
        // Bytes are taken by shifting, lowest first, so the result does not depend on the
        // machine's byte order. The word 0x0102 feeds 2, then 1, then six zeros, and the zeros
        // still multiply the value.
        for (int k = 0; k < 8; ++k)
        {
            value ^= (word >> (8 * k)) & 0xFF;
            value *= 1099511628211ull;
        }
    }
    // Hashes the bit pattern and not the number, which makes the comparison exact: 0.0f and -0.0f
    // compare equal but hash differently.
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
    // A copy, because the chunk and level steps below work on the index list while the shared mesh
    // must keep its own for the next call.
    std::vector<uint32_t> indices = mesh.triangles;
    // Normals are used only if there is one for each vertex. A mesh with none, or with a different
    // number, gets smooth ones computed from its triangles.
    const std::vector<engine::Vector3> normals =
        mesh.normals.size() == mesh.vertices.size()
            ? mesh.normals
            : engine::Mesh::SmoothNormals(mesh.vertices, mesh.triangles);
    std::vector<engine::MeshChunk> chunks = engine::MeshChunks::Build(mesh.vertices, indices);
    // Must follow Build, since the levels are added to the chunks it returned. The hashing below
    // waits for both, so it sees the finished index list.
    engine::MeshChunks::AddLevels(mesh.vertices, normals, mesh.colors, indices, chunks);
    // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns one.
    EXPECT_TRUE(std::any_of(chunks.begin(), chunks.end(),
                            [](const engine::MeshChunk& chunk) { return !chunk.levels.empty(); }));
    Hash hash;
    for (uint32_t index : indices)
        hash.Add(static_cast<uint64_t>(index));
    for (const engine::MeshChunk& chunk : chunks)
    {
        hash.Add(chunk.bounds.Min());
        hash.Add(chunk.bounds.Max());
        // Packs two numbers into one word: first = 6 and count = 3 give 0x0000000600000003. The
        // cast comes before the shift so that the upper half is not lost.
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

class LevelMeshLevelsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::RegisterSceneTypes();
        engine::RegisterFxTypes();
        RegisterLevelsTypes();
    }
    void TearDown() override { engine::Runtime::Shutdown(); }

    engine::LogCapture log;
};

// Compares each mesh with the same constant twice, once built from the test's own thread and once
// from inside a pool batch, so a result that depends on the number of threads fails one of the
// two.
TEST_F(LevelMeshLevelsTest, TheRoadAndTerrainLevelsStayExactlyAsBuiltOnOneThreadOrMany)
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
    const std::filesystem::path content = testsupport::SourceDir() / "content";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.level);
        engine::EditorHost host;
        ASSERT_TRUE(host.Open(content / "scenes" / c.level, content));
        engine::GameObject* track = host.Find("Track");
        ASSERT_NE(track, nullptr);
        ASSERT_NE(track->GetComponent<engine::MeshFilter>(), nullptr);
        // Takes the drawn mesh from the mesh filter, as the coarse levels are for the renderer.
        const engine::MeshPtr road = track->GetComponent<engine::MeshFilter>()->SharedMesh();
        ASSERT_NE(road, nullptr);
        engine::GameObject* ground = host.Find("Terrain");
        ASSERT_NE(ground, nullptr);
        // Built once per level and hashed twice, so both passes start from the same vertices and
        // triangles.
        const engine::MeshPtr terrain = ground->GetComponent<engine::Terrain>()->BuildSurfaceMesh();
        EXPECT_EQ(LevelsHash(*road), c.road);
        EXPECT_EQ(LevelsHash(*terrain), c.terrain);
        // Inside a batch of the pool the levels are built on the calling thread alone.
        uint64_t alone[2] = {};
        // A batch of one item is enough to be inside the pool. The lambda writes to locals by
        // reference and they are read right after the call, so the batch must have finished when
        // ParallelFor returns.
        engine::WorkerPool::ParallelFor(
            1, [&](size_t) { alone[0] = LevelsHash(*road), alone[1] = LevelsHash(*terrain); });
        EXPECT_EQ(alone[0], c.road);
        EXPECT_EQ(alone[1], c.terrain);
    }
}

}  // namespace
}  // namespace levels
