// MeshChunks: splits a large mesh's triangles into spatial pieces with their own bounds, so the renderer
// can leave out the parts of one big mesh (terrain, road) that the camera cannot see.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine
{

// A coarser stand-in for a chunk seen from afar: the same vertices with fewer triangles, the chunk's outline
// kept at full detail so that it meets a neighbour of any detail without a gap.
struct MeshLevel
{
    uint32_t first = 0;  // index into the index list, past every chunk's own triangles
    uint32_t count = 0;  // indices, three per triangle
    float error = 0.0f;  // farthest a vertex of the chunk lies off the coarse surface (mesh units)
    // Where normals or colours differ from the full chunk's beyond the tolerances, the widest span of
    // rows and of columns that one coarse triangle covers (mesh units, along the grid); zero elsewhere,
    // and zero along a way whose every line the level keeps.
    // Such a level stands in only where both spans look smaller than a pixel.
    Vector3 rowSpan;
    Vector3 columnSpan;
};

struct MeshChunk
{
    Bounds bounds;                  // of the chunk's own vertices, in the mesh's space
    uint32_t first = 0;             // index into the reordered index list
    uint32_t count = 0;             // indices, three per triangle
    std::vector<MeshLevel> levels;  // finest first; empty when the mesh has none
    uint32_t baseVertex = 0;        // added to every index of the chunk and of its levels as drawn
};

class MeshChunks
{
public:
    static constexpr uint32_t kTrianglesPerChunk = 1024;  // target size of a chunk (triangles)

    // Bounds of the vertices the indices use (zero when there are none); indices past the vertices are
    // the caller's to drop first.
    static Bounds BoundsOf(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                           uint32_t first, uint32_t count);

    static constexpr uint32_t kGridBlock = 32;  // quads per side of a chunk of a grid mesh

    // Reorders whole triangles of `indices` so each chunk is one contiguous run, keeping the authoring
    // order inside a chunk, and returns the chunks in index order. A mesh of at most two chunks' worth of
    // triangles stays as it is, as one chunk. A regular grid of quads (see AddLevels) goes in blocks of
    // kGridBlock x kGridBlock quads; any other mesh in cells of a grid over the two widest axes of the
    // bounds, a triangle to the cell of its centroid.
    static std::vector<MeshChunk> Build(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices);

    // For a mesh that is a regular grid of quads, two triangles each with one winding (as heightfields and
    // road strips are built), appends to `indices` coarser triangles of every chunk of Build: fewer rows
    // or columns inside, evenly spaced or kept where normals or colours (when given, one per vertex)
    // change. Only levels that no other beats in triangles, error and spans are kept, kMaxLevels at
    // most. Other meshes get no levels.
    static void AddLevels(const std::vector<Vector3>& vertices, std::span<const Vector3> normals,
                          std::span<const Color> colors, std::vector<uint32_t>& indices,
                          std::vector<MeshChunk>& chunks);
    // Renumbers the vertices in the order the indices first use them, rewriting `indices`, and returns
    // for each new number the old one (vertices no index uses go last). The driver remembers vertices it
    // has shaded by their number modulo a small table: a grid whose rows are that table's length apart
    // (terrain of 257 x 257) finds none of them again, while numbers in chunk order lie close together.
    static std::vector<uint32_t> Renumber(std::vector<uint32_t>& indices, size_t vertexCount);

    static constexpr float kNormalTolerance = 0.08f;  // largest change of a unit normal a level may make
    static constexpr float kColorTolerance = 0.04f;   // largest change of a colour channel (0..1)
    static constexpr size_t kMaxLevels = 5;           // coarse levels kept per chunk at most

private:
    static void CountCells(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                           uint32_t triangles, std::vector<uint32_t>& cellOf, std::vector<uint32_t>& counts);
    static std::vector<MeshChunk> Gather(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices,
                                         uint32_t total, const std::vector<uint32_t>& cellOf,
                                         std::vector<uint32_t>& counts);
};

}  // namespace engine
