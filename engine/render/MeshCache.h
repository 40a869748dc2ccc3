// MeshCache: the GL buffers of every mesh drawn, uploaded on first use and again when the mesh changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Mesh.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color32.h"
#include "engine/render/GlFunctions.h"
#include "engine/render/MeshChunks.h"

namespace engine
{

// Vertex attributes: 0 position, 1 normal, 2 colour (bytes), 3 uv (once drawn textured). Locations 4-8
// are left to the renderer (per-instance model matrix and colour). Needs a current GL context for its
// whole life.
class MeshCache
{
public:
    struct Entry
    {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        size_t stride = 0;       // bytes per vertex in the vertex buffer
        bool hasUv = false;      // texture coordinates in the buffer (attribute 3)
        GLsizei indexCount = 0;  // the mesh's own triangles; coarser levels of its chunks lie past them
        GLenum indexType = GL_UNSIGNED_INT;   // 16-bit where every vertex (of a split mesh's every chunk
                                              // above its base vertex) fits, halving the index buffer
        size_t indexSize = sizeof(uint32_t);  // bytes per index of indexType
        Bounds bounds;                  // of the uploaded vertices, whether or not the mesh computed its own
        std::vector<MeshChunk> chunks;  // one covering everything unless split for culling
        uint64_t version = 0;
        uint64_t colorVersion = 0;
        std::weak_ptr<Mesh> mesh;
        std::vector<Color32> colors;  // what the vertex buffer holds, kept only for meshes with coarse levels
        std::vector<uint32_t> slots;  // where each of the mesh's vertices sits in the buffer, when renumbered
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // nullptr for a mesh without triangles. A mesh without normals or colours gets computed normals
    // and white. `split`: a large mesh's triangles may be reordered into spatial chunks (opaque meshes
    // only, where the order of triangles does not change the picture); a large mesh drawn both ways is
    // held both ways. `textured`: the draw samples a texture, so the buffer needs the mesh's texture
    // coordinates; without, they are left out until a textured draw asks.
    const Entry* Get(const MeshPtr& mesh, bool split = false, bool textured = false);
    // Frees the buffers of meshes nobody holds any more.
    void Sweep();
    // Meshes uploaded since the cache was made: a mesh that did not change is never sent twice.
    int Uploads() const { return uploads_; }
    // Meshes whose new colours went into their buffers in place (a few painted vertices), not counted above.
    int Recolors() const { return recolors_; }

private:
    static void Free(Entry& entry);
    // Gives the bound buffer `bytes` of storage and has `write` fill them in place.
    static void Fill(GLenum target, size_t bytes, const std::function<void(void*)>& write);
    // Gives each chunk the base vertex its indices and its levels' are counted from so that all fit 16
    // bits; false when one chunk's own vertices lie too far apart.
    static bool BaseVertices(std::vector<MeshChunk>& chunks, const std::vector<uint32_t>& indices);
    // Sends only the colours that changed of a mesh held with its colours; false when it cannot.
    bool Recolor(Entry& entry, const Mesh& mesh);
    std::unordered_map<const Mesh*, Entry> entries_[2];  // whole, split
    int uploads_ = 0;
    int recolors_ = 0;
};

}  // namespace engine
