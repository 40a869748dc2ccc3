// MeshCache: the GL buffers of every mesh drawn, uploaded on first use and again when the mesh changes.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Mesh.h"

namespace engine
{

// Vertex attributes: 0 position, 1 normal, 2 colour (bytes), 3 uv. Locations 4-8 are left to the
// renderer (per-instance model matrix and colour). Needs a current GL context for its whole life.
class MeshCache
{
public:
    struct Entry
    {
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        GLsizei indexCount = 0;
        uint64_t version = 0;
        uint64_t colorVersion = 0;
        std::weak_ptr<Mesh> mesh;
    };

    MeshCache() = default;
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    // nullptr for a mesh without triangles. A mesh without normals or colours gets computed normals
    // and white.
    const Entry* Get(const MeshPtr& mesh);
    // Frees the buffers of meshes nobody holds any more.
    void Sweep();

private:
    static void Free(Entry& entry);
    std::unordered_map<const Mesh*, Entry> entries_;
};

}  // namespace engine
