#include "engine/render/MeshChunks.h"

#include "engine/base/WorkerPool.h"
#include "engine/core/Mesh.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <map>
#include <set>
#include <utility>
#include <vector>

using namespace engine;

namespace
{

struct Grid
{
    std::vector<Vector3> vertices;
    std::vector<uint32_t> indices;
};

// n x n quads over 0..n on x and z, two triangles each, rows along x.
Grid MakeGrid(int n)
{
    Grid grid;
    for (int j = 0; j <= n; ++j)
        for (int i = 0; i <= n; ++i)
            grid.vertices.push_back(
                {static_cast<float>(i), 0.1f * static_cast<float>((i + j) % 3), static_cast<float>(j)});
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
        {
            const auto a = static_cast<uint32_t>(j * (n + 1) + i);
            const auto b = a + static_cast<uint32_t>(n + 1);
            grid.indices.insert(grid.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
        }
    return grid;
}

using Triangle = std::array<uint32_t, 3>;

std::map<Triangle, int> Positions(const std::vector<uint32_t>& indices)
{
    std::map<Triangle, int> at;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        at[{indices[t], indices[t + 1], indices[t + 2]}] = static_cast<int>(t / 3);
    return at;
}

TEST(MeshChunksTest, BoundsCoverOnlyTheVerticesTheIndicesUse)
{
    const std::vector<Vector3> vertices = {{0, 0, 0}, {2, 1, 0}, {0, 3, -4}, {100, 100, 100}};
    const std::vector<uint32_t> indices = {0, 1, 2};
    const Bounds bounds = MeshChunks::BoundsOf(vertices, indices, 0, 3);
    EXPECT_EQ(bounds.Min(), Vector3(0, 0, -4));
    EXPECT_EQ(bounds.Max(), Vector3(2, 3, 0));
    EXPECT_EQ(MeshChunks::BoundsOf(vertices, indices, 0, 0), Bounds());
}

TEST(MeshChunksTest, ASmallMeshStaysOneChunkInItsOwnOrder)
{
    Grid grid = MakeGrid(10);  // 200 triangles
    const std::vector<uint32_t> before = grid.indices;
    const std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, grid.indices);
    ASSERT_EQ(chunks.size(), 1u);
    EXPECT_EQ(grid.indices, before);
    EXPECT_EQ(chunks[0].first, 0u);
    EXPECT_EQ(chunks[0].count, before.size());
    EXPECT_EQ(chunks[0].bounds.Min(), Vector3(0, 0, 0));
    EXPECT_EQ(chunks[0].bounds.Max(), Vector3(10, 0.2f, 10));
}

TEST(MeshChunksTest, ALargeMeshSplitsIntoCompactRunsHoldingEveryTriangleOnce)
{
    Grid grid = MakeGrid(100);  // 20,000 triangles
    const std::map<Triangle, int> original = Positions(grid.indices);
    std::vector<uint32_t> indices = grid.indices;
    indices.push_back(7);  // a stray index that is no triangle stays last, in no chunk
    const std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, indices);
    ASSERT_GT(chunks.size(), 10u);
    ASSERT_EQ(indices.size(), grid.indices.size() + 1);
    EXPECT_EQ(indices.back(), 7u);
    indices.pop_back();

    // Same triangles with the same winding, each once.
    const std::map<Triangle, int> reordered = Positions(indices);
    ASSERT_EQ(reordered.size(), original.size());
    for (const auto& [triangle, position] : original)
        EXPECT_TRUE(reordered.count(triangle)) << "lost triangle " << position;

    uint32_t next = 0;
    for (const MeshChunk& chunk : chunks)
    {
        EXPECT_EQ(chunk.first, next) << "chunks are contiguous, in index order";
        EXPECT_EQ(chunk.count % 3, 0u);
        EXPECT_LE(chunk.count / 3, 3 * MeshChunks::kTrianglesPerChunk);
        next = chunk.first + chunk.count;
        // Compact: a cell of the grid, not a strip across the mesh.
        EXPECT_LT(chunk.bounds.Size().x, 50.0f);
        EXPECT_LT(chunk.bounds.Size().z, 50.0f);
        int last = -1;
        for (uint32_t i = chunk.first; i < chunk.first + chunk.count; i += 3)
        {
            for (uint32_t k = 0; k < 3; ++k)
            {
                const Vector3& v = grid.vertices[indices[i + k]];
                EXPECT_TRUE(chunk.bounds.Contains(v));
            }
            const int position = original.at({indices[i], indices[i + 1], indices[i + 2]});
            EXPECT_GT(position, last) << "authoring order kept inside a chunk";
            last = position;
        }
    }
    EXPECT_EQ(next, indices.size());
}

// n x n quads as MakeGrid, heights from `height` at (x, z).
template <class HeightFn>
Grid MakeHeightfield(int n, HeightFn height)
{
    Grid grid = MakeGrid(n);
    for (Vector3& v : grid.vertices)
        v.y = height(v.x, v.z);
    return grid;
}

// Twice the signed area in the grid's own (x, z) plane: the winding as the grid sees it.
float Winding(const Grid& grid, const std::vector<uint32_t>& indices, size_t t)
{
    const Vector3& a = grid.vertices[indices[t]];
    const Vector3& b = grid.vertices[indices[t + 1]];
    const Vector3& c = grid.vertices[indices[t + 2]];
    return (b.x - a.x) * (c.z - a.z) - (b.z - a.z) * (c.x - a.x);
}

// Edges used by one triangle only, without direction.
std::set<std::pair<uint32_t, uint32_t>> Outline(const std::vector<uint32_t>& indices, uint32_t first,
                                                uint32_t count)
{
    std::map<std::pair<uint32_t, uint32_t>, int> uses;
    for (uint32_t t = first; t < first + count; t += 3)
        for (int k = 0; k < 3; ++k)
        {
            const uint32_t a = indices[t + static_cast<uint32_t>(k)];
            const uint32_t b = indices[t + static_cast<uint32_t>((k + 1) % 3)];
            ++uses[{std::min(a, b), std::max(a, b)}];
        }
    std::set<std::pair<uint32_t, uint32_t>> outline;
    for (const auto& [edge, n] : uses)
        if (n == 1)
            outline.insert(edge);
    return outline;
}

TEST(MeshChunksTest, CoarseLevelsOfAGridKeepTheOutlineTheWindingAndTheArea)
{
    Grid grid =
        MakeHeightfield(64, [](float x, float z) { return 3.0f * std::sin(x * 0.2f) * std::cos(z * 0.15f); });
    std::vector<uint32_t> indices = grid.indices;
    std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, indices);
    ASSERT_EQ(chunks.size(), 4u) << "blocks of 32 x 32 quads";
    const std::vector<uint32_t> built = indices;
    const auto own = static_cast<uint32_t>(indices.size());
    MeshChunks::AddLevels(grid.vertices, {}, {}, indices, chunks);
    ASSERT_GT(indices.size(), built.size());
    EXPECT_TRUE(std::equal(built.begin(), built.end(), indices.begin())) << "the chunks' own triangles stay";
    for (const MeshChunk& chunk : chunks)
    {
        ASSERT_FALSE(chunk.levels.empty());
        const std::set<std::pair<uint32_t, uint32_t>> outline = Outline(indices, chunk.first, chunk.count);
        float area = 0.0f;
        for (uint32_t t = chunk.first; t < chunk.first + chunk.count; t += 3)
            area += Winding(grid, indices, t);
        uint32_t previous = chunk.count;
        for (const MeshLevel& level : chunk.levels)
        {
            EXPECT_GE(level.first, own);
            EXPECT_LE(level.count, previous) << "finest first";
            previous = level.count;
            EXPECT_GT(level.error, 0.0f) << "a curved surface cannot be coarsened exactly";
            EXPECT_EQ(level.rowSpan, Vector3::Zero()) << "no normals or colours were given to lose";
            // The same outline, edge for edge: a full neighbour meets it without a gap.
            EXPECT_EQ(Outline(indices, level.first, level.count), outline);
            float levelArea = 0.0f;
            for (uint32_t t = level.first; t < level.first + level.count; t += 3)
            {
                const float w = Winding(grid, indices, t);
                EXPECT_GT(w * area, 0.0f) << "every triangle faces the way the grid's do";
                levelArea += w;
                for (uint32_t k = 0; k < 3; ++k)
                    EXPECT_TRUE(chunk.bounds.Contains(grid.vertices[indices[t + k]]));
            }
            EXPECT_NEAR(levelArea, area, 1e-3f * std::abs(area))
                << "covers the chunk once, no hole, no overlap";
        }
    }
    EXPECT_LT(chunks[0].levels.back().count, chunks[0].count / 8);
}

TEST(MeshChunksTest, LevelsKeepTheirErrorHonestAndLeaveOtherMeshesAlone)
{
    // A flat grid loses nothing however coarse.
    Grid flat = MakeHeightfield(64, [](float, float) { return 0.0f; });
    std::vector<MeshChunk> chunks = MeshChunks::Build(flat.vertices, flat.indices);
    MeshChunks::AddLevels(flat.vertices, {}, {}, flat.indices, chunks);
    ASSERT_FALSE(chunks[0].levels.empty());
    for (const MeshLevel& level : chunks[0].levels)
        EXPECT_LT(level.error, 1e-5f);

    // One sharp ridge along a row: the coarsest level's error is about the ridge's height.
    Grid ridge = MakeHeightfield(64, [](float, float z) { return z == 13.0f ? 2.0f : 0.0f; });
    chunks = MeshChunks::Build(ridge.vertices, ridge.indices);
    MeshChunks::AddLevels(ridge.vertices, {}, {}, ridge.indices, chunks);
    float most = 0.0f;
    for (const MeshLevel& level : chunks[0].levels)
        most = std::max(most, level.error);
    EXPECT_NEAR(most, 2.0f, 1e-4f);

    // A colour stripe across the rows: levels that blur it say over how much of the grid.
    Grid striped = MakeHeightfield(64, [](float, float) { return 0.0f; });
    std::vector<Color> colors(striped.vertices.size(), Color::White());
    for (size_t i = 0; i < colors.size(); ++i)
        if (striped.vertices[i].z == 9.0f)
            colors[i] = Color::Red();
    chunks = MeshChunks::Build(striped.vertices, striped.indices);
    MeshChunks::AddLevels(striped.vertices, {}, colors, striped.indices, chunks);
    bool blurs = false, keeps = false;
    for (const MeshLevel& level : chunks[0].levels)
    {
        (level.rowSpan == Vector3::Zero() ? keeps : blurs) = true;
    }
    EXPECT_TRUE(keeps) << "rows kept around the stripe keep its colour exactly";
    EXPECT_TRUE(blurs);
    for (const MeshLevel& level : chunks[2].levels)  // a chunk without the stripe
        EXPECT_EQ(level.rowSpan, Vector3::Zero());

    // Colours that change at every vertex both ways: every level blurs them, but only along the way it
    // leaves lines out. One that keeps every column (or row) has no span that way, however wide a column
    // looks: the blur is judged by what it loses.
    Grid checkered = MakeHeightfield(64, [](float, float) { return 0.0f; });
    colors.assign(checkered.vertices.size(), Color::White());
    for (size_t i = 0; i < colors.size(); ++i)
        if (static_cast<int>(checkered.vertices[i].x + checkered.vertices[i].z) % 2 == 0)
            colors[i] = Color::Red();
    chunks = MeshChunks::Build(checkered.vertices, checkered.indices);
    MeshChunks::AddLevels(checkered.vertices, {}, colors, checkered.indices, chunks);
    bool alongOneWay = false;
    for (const MeshLevel& level : chunks[0].levels)
    {
        Vector3 widest;  // of one triangle, on each axis (x along rows, z across them)
        for (uint32_t t = level.first; t < level.first + level.count; t += 3)
        {
            Vector3 lo = checkered.vertices[checkered.indices[t]], hi = lo;
            for (uint32_t k = 1; k < 3; ++k)
            {
                lo = Vector3::Min(lo, checkered.vertices[checkered.indices[t + k]]);
                hi = Vector3::Max(hi, checkered.vertices[checkered.indices[t + k]]);
            }
            widest = Vector3::Max(widest, hi - lo);
        }
        EXPECT_EQ(level.columnSpan == Vector3::Zero(), widest.x <= 1.0f) << level.count / 3 << " triangles";
        EXPECT_EQ(level.rowSpan == Vector3::Zero(), widest.z <= 1.0f) << level.count / 3 << " triangles";
        alongOneWay |= (level.columnSpan == Vector3::Zero()) != (level.rowSpan == Vector3::Zero());
    }
    EXPECT_TRUE(alongOneWay);

    // Not a grid of whole quads.
    Grid mixed = MakeGrid(64);
    for (size_t t = 0; t < mixed.indices.size(); t += 12)
        mixed.indices[t + 5] = mixed.indices[t];  // every other quad's second triangle repeats a corner
    chunks = MeshChunks::Build(mixed.vertices, mixed.indices);
    const size_t before = mixed.indices.size();
    MeshChunks::AddLevels(mixed.vertices, {}, {}, mixed.indices, chunks);
    EXPECT_EQ(mixed.indices.size(), before);
    for (const MeshChunk& chunk : chunks)
        EXPECT_TRUE(chunk.levels.empty());
}
}  // namespace

namespace
{

TEST(MeshChunksTest, RenumberingKeepsEveryTriangleOnItsVerticesNumberedByFirstUse)
{
    const std::vector<uint32_t> original = {5, 3, 5, 7, 3, 0};
    std::vector<uint32_t> indices = original;
    const std::vector<uint32_t> order = MeshChunks::Renumber(indices, 8);
    EXPECT_EQ(order, (std::vector<uint32_t>{5, 3, 7, 0, 1, 2, 4, 6})) << "unused vertices last, in order";
    EXPECT_EQ(indices, (std::vector<uint32_t>{0, 1, 0, 2, 1, 3}));
    for (size_t i = 0; i < indices.size(); ++i)
        EXPECT_EQ(order[indices[i]], original[i]);

    // In a grid of rows 97 vertices long, a triangle's corners lie a row apart; renumbered, the corners
    // a chunk is first to use lie at most two of its rows (33 each) apart, small against the driver's table.
    Grid grid = MakeGrid(96);
    const std::vector<MeshChunk> chunks = MeshChunks::Build(grid.vertices, grid.indices);
    MeshChunks::Renumber(grid.indices, grid.vertices.size());
    uint32_t numbered = 0;  // vertices numbered by the chunks before
    for (const MeshChunk& chunk : chunks)
    {
        uint32_t widest = 0;
        for (uint32_t t = chunk.first; t < chunk.first + chunk.count; t += 3)
        {
            const auto [lo, hi] = std::minmax({grid.indices[t], grid.indices[t + 1], grid.indices[t + 2]});
            if (lo >= numbered)
                widest = std::max(widest, hi - lo);
        }
        EXPECT_LE(widest, 2 * 33u + 2) << "chunk at index " << chunk.first;
        numbered = std::max(numbered, *std::max_element(grid.indices.begin() + chunk.first,
                                                        grid.indices.begin() + chunk.first + chunk.count) +
                                          1);
    }
}

// Everything a split mesh uploads, word by word.
std::vector<uint32_t> Flatten(const std::vector<uint32_t>& indices, const std::vector<MeshChunk>& chunks)
{
    std::vector<uint32_t> out = indices;
    auto add = [&](const Vector3& v)
    {
        for (float f : {v.x, v.y, v.z})
            out.push_back(std::bit_cast<uint32_t>(f));
    };
    for (const MeshChunk& chunk : chunks)
    {
        add(chunk.bounds.Min());
        add(chunk.bounds.Max());
        out.insert(out.end(), {chunk.first, chunk.count, static_cast<uint32_t>(chunk.levels.size())});
        for (const MeshLevel& level : chunk.levels)
        {
            out.insert(out.end(), {level.first, level.count, std::bit_cast<uint32_t>(level.error)});
            add(level.rowSpan);
            add(level.columnSpan);
        }
    }
    return out;
}

uint64_t HashOf(const std::vector<uint32_t>& words)
{
    uint64_t hash = 14695981039346656037ull;
    for (uint32_t word : words)
        hash = (hash ^ word) * 1099511628211ull;
    return hash;
}

TEST(MeshChunksTest, ChunksAndLevelsAreTheSameBuiltOnTheHelpersOrOnOneThread)
{
    struct Case
    {
        const char* name;
        Grid grid;
        bool shaded;        // smooth normals and banded colours given
        uint64_t expected;  // of everything built, as the single-threaded build has always made it
    };
    auto hills = [](float x, float z)
    {
        return 3.0f * std::sin(x * 0.2f) * std::cos(z * 0.15f);
    };
    Grid degenerate = MakeHeightfield(64, hills);
    degenerate.indices[5] = degenerate.indices[4];  // one triangle with two corners alike: no grid
    Grid cliff = MakeHeightfield(70, [](float x, float) { return x < 40.0f ? 0.0f : 6.0f; });
    Case cases[] = {
        {"smaller than a chunk", MakeHeightfield(20, hills), true, 0x831b7e7b31b1bd01ull},
        {"blocks cut short at the edges", MakeHeightfield(70, hills), true, 0xb307c39feafa2dd1ull},
        {"a cliff that normals must keep", cliff, true, 0x1936d43c6f473fc1ull},
        {"plain positions", MakeHeightfield(64, hills), false, 0xbe746b4c2dc6bf05ull},
        {"a degenerate triangle", degenerate, false, 0x8aa4308e617a561aull},
    };
    for (Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<Vector3> normals;
        std::vector<Color> colors;
        if (c.shaded)
        {
            normals = Mesh::SmoothNormals(c.grid.vertices, c.grid.indices);
            for (const Vector3& v : c.grid.vertices)
                colors.push_back(Color(v.x < 10.0f ? 1.0f : 0.2f, 0.5f, 0.5f, 1.0f));
        }
        auto build = [&]
        {
            std::vector<uint32_t> indices = c.grid.indices;
            std::vector<MeshChunk> chunks = MeshChunks::Build(c.grid.vertices, indices);
            MeshChunks::AddLevels(c.grid.vertices, normals, colors, indices, chunks);
            return Flatten(indices, chunks);
        };
        const std::vector<uint32_t> pooled = build();
        std::vector<uint32_t> alone;
        WorkerPool::ParallelFor(1, [&](size_t) { alone = build(); });  // a batch inside a batch: one thread
        EXPECT_EQ(pooled, alone);
        EXPECT_EQ(HashOf(pooled), c.expected);
    }
}

}  // namespace
