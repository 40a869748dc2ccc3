#include "engine/physics/MeshBvh.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/physics/BvhHash.h"
#include "tests/support/Lcg.h"

namespace physicstest
{
namespace
{

struct Geometry
{
    std::vector<float> vertices;  // x, y, z per vertex
    std::vector<uint32_t> indices;
};

// A bumpy heightfield of r x r cells, wound as the terrain's surface is.
Geometry Grid(int r, float cell)
{
    Geometry g;
    testsupport::Lcg random(12345);
    for (int i = 0; i < r; ++i)
        for (int j = 0; j < r; ++j)
            g.vertices.insert(g.vertices.end(), {cell * static_cast<float>(j), random.Next(0.0f, 3.0f),
                                                 cell * static_cast<float>(i)});
    const auto w = static_cast<uint32_t>(r);
    for (uint32_t i = 0; i + 1 < w; ++i)
        for (uint32_t j = 0; j + 1 < w; ++j)
        {
            const uint32_t here = i * w + j, ahead = here + w;
            g.indices.insert(g.indices.end(), {here, ahead, here + 1, here + 1, ahead, ahead + 1});
        }
    return g;
}

// Scattered triangles of every size, with flat and repeated ones and vertices no triangle uses.
Geometry Soup(int triangles)
{
    Geometry g;
    testsupport::Lcg random(12345);
    const int vertexCount = triangles + 7;
    for (int v = 0; v < vertexCount; ++v)
    {
        const bool flat = v % 5 == 0;
        g.vertices.insert(g.vertices.end(),
                          {random.Next(-300.0f, 500.0f), flat ? 2.0f : random.Next(-20.0f, 40.0f),
                           random.Next(-80.0f, 90.0f)});
    }
    for (int t = 0; t < triangles; ++t)
    {
        const uint32_t a = random.Below(static_cast<uint32_t>(triangles));
        const uint32_t b = t % 11 == 0 ? a : random.Below(static_cast<uint32_t>(triangles));
        g.indices.insert(g.indices.end(), {a, b, random.Below(static_cast<uint32_t>(triangles))});
    }
    return g;
}

// Triangles with no area: on one line, on one point, and all of them at a single spot (zero extent).
Geometry Degenerate(int triangles, bool onePoint)
{
    Geometry g;
    for (int v = 0; v < triangles + 2; ++v)
        g.vertices.insert(g.vertices.end(), {onePoint ? 4.0f : 0.5f * static_cast<float>(v), 4.0f, -3.0f});
    for (int t = 0; t < triangles; ++t)
    {
        const auto a = static_cast<uint32_t>(t);
        g.indices.insert(g.indices.end(), {a, t % 3 == 0 ? a : a + 1, a + 2});
    }
    return g;
}

// Copies of the same few triangles over and over, as a mesh welded twice would hold them.
Geometry Duplicated(int copies)
{
    const Geometry grid = Grid(4, 1.5f);
    Geometry g = grid;
    for (int k = 1; k < copies; ++k)
        g.indices.insert(g.indices.end(), grid.indices.begin(), grid.indices.begin() + 12);
    return g;
}

// A flat grid whose heights are zeros of both signs, first the negative one: the tree's bounds keep the first
// of two equal values, so a build in pieces must meet them in the same order.
Geometry SignedZeros(int r)
{
    Geometry g = Grid(r, 1.0f);
    for (size_t v = 1; v < g.vertices.size(); v += 3)
        g.vertices[v] = (v / 3) % 2 == 0 ? -0.0f : 0.0f;
    return g;
}

uint64_t Build(const Geometry& g)
{
    return BvhHash(g.vertices, g.indices);
}

// The queries walk these trees node by node, so a hit's order depends on every node: a change of builder
// must leave them exactly as they are.
TEST(MeshBvhTest, BuildsExactlyTheKnownTrees)
{
    struct Case
    {
        const char* name;
        Geometry geometry;
        uint64_t hash;
    };
    const Case cases[] = {
        {"one triangle", Soup(1), 0xac13ab65cd7b5351ull},
        {"two triangles", Soup(2), 0x2ff690024c9dab40ull},
        {"soup", Soup(3001), 0xfb6cb1b69fbf294dull},
        {"grid 65", Grid(65, 2.0f), 0x6ed504ffd24df3d8ull},
        {"grid 160", Grid(160, 3.9f), 0x2076436360fd6252ull},
        {"degenerate on a line", Degenerate(300, false), 0x5e0d6cc4435a5689ull},
        {"degenerate at one point", Degenerate(300, true), 0x15c0cf753da0fb3aull},
        {"duplicated triangles", Duplicated(200), 0x23e9d425f30a426aull},
        // Big enough to be built in pieces by the workers.
        {"soup 70000", Soup(70000), 0xf15e06860ce49cb9ull},
        {"signed zeros 200", SignedZeros(200), 0x65cf17eac446aee5ull},
        {"degenerate 40000 at one point", Degenerate(40000, true), 0xaebe954200d0b7baull},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Build(c.geometry), c.hash) << c.name;
    }
}

}  // namespace
}  // namespace physicstest
