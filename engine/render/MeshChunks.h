// MeshChunks: splits a large mesh's triangles into spatial pieces with their own bounds, so the renderer
// can leave out the parts of one big mesh (terrain, road) that the camera cannot see.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"

namespace engine
{

struct MeshChunk
{
    Bounds bounds;       // of the chunk's own vertices, in the mesh's space
    uint32_t first = 0;  // index into the reordered index list
    uint32_t count = 0;  // indices, three per triangle
};

class MeshChunks
{
public:
    static constexpr uint32_t kTrianglesPerChunk = 1024;  // target size of a chunk (triangles)

    // Bounds of the vertices the indices use (zero when there are none); indices past the vertices are
    // the caller's to drop first.
    static Bounds BoundsOf(const std::vector<Vector3>& vertices, const std::vector<uint32_t>& indices,
                           uint32_t first, uint32_t count);

    // Reorders whole triangles of `indices` so each chunk is one contiguous run, keeping the authoring
    // order inside a chunk, and returns the chunks in index order. A mesh of at most two chunks' worth of
    // triangles stays as it is, as one chunk. Cells are a grid over the two widest axes of the bounds,
    // a triangle goes to the cell of its centroid.
    static std::vector<MeshChunk> Build(const std::vector<Vector3>& vertices, std::vector<uint32_t>& indices);
};

}  // namespace engine
