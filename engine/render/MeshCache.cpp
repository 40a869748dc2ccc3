#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/base/Log.h"
#include "engine/math/Color32.h"

namespace engine
{

namespace
{
struct MeshVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
    float uv[2];
};
}  // namespace

MeshCache::~MeshCache()
{
    for (auto& entries : entries_)
        for (auto& [mesh, entry] : entries)
            Free(entry);
}

void MeshCache::Free(Entry& entry)
{
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ibo);
    entry = Entry{};
}

const MeshCache::Entry* MeshCache::Get(const MeshPtr& mesh, bool split)
{
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty())
        return nullptr;
    // A small mesh stays whole either way: one entry serves both uses.
    split = split && mesh->triangles.size() / 3 > 2 * MeshChunks::kTrianglesPerChunk;
    auto& entries = entries_[split ? 1 : 0];
    Entry& entry = entries[mesh.get()];
    if (entry.vao != 0 && entry.version == mesh->Version() && entry.colorVersion == mesh->ColorVersion() &&
        entry.mesh.lock() == mesh)
        return &entry;
    if (entry.vao != 0 && entry.version == mesh->Version() && entry.mesh.lock() == mesh &&
        Recolor(entry, *mesh))
        return &entry;
    if (entry.vao != 0)
        Free(entry);

    const size_t n = mesh->vertices.size();
    std::vector<Vector3> computedNormals;
    const std::vector<Vector3>* normals = &mesh->normals;
    if (mesh->normals.size() != n)
    {
        Mesh copy;
        copy.vertices = mesh->vertices;
        copy.triangles = mesh->triangles;
        copy.RecalculateNormals();
        computedNormals = std::move(copy.normals);
        normals = &computedNormals;
    }
    std::vector<MeshVertex> vertices(n);
    for (size_t i = 0; i < n; ++i)
    {
        const Vector3& p = mesh->vertices[i];
        const Vector3& q = (*normals)[i];
        const Color32 c = mesh->colors.size() == n ? Color32(mesh->colors[i]) : Color32(255, 255, 255, 255);
        const Vector2 uv = mesh->uv.size() == n ? mesh->uv[i] : Vector2::Zero();
        vertices[i] = {{p.x, p.y, p.z}, {q.x, q.y, q.z}, {c.r, c.g, c.b, c.a}, {uv.x, uv.y}};
    }
    std::vector<uint32_t> indices;
    indices.reserve(mesh->triangles.size());
    for (uint32_t index : mesh->triangles)
        if (index < n)
            indices.push_back(index);
    if (indices.size() != mesh->triangles.size())
        Log::Warning("MeshCache: mesh '{0}' has indices past its {1} vertices; they are left out", mesh->name,
                     n);
    indices.resize(indices.size() / 3 * 3);
    if (indices.empty())
    {
        entries.erase(mesh.get());
        return nullptr;
    }
    entry.chunks =
        split ? MeshChunks::Build(mesh->vertices, indices)
              : std::vector<MeshChunk>{
                    {MeshChunks::BoundsOf(mesh->vertices, indices, 0, static_cast<uint32_t>(indices.size())),
                     0, static_cast<uint32_t>(indices.size())}};
    if (split)
        MeshChunks::AddLevels(mesh->vertices, *normals, mesh->colors, indices, entry.chunks);
    const bool hasLevels = std::any_of(entry.chunks.begin(), entry.chunks.end(),
                                       [](const MeshChunk& chunk) { return !chunk.levels.empty(); });
    if (hasLevels)
        for (const MeshVertex& vertex : vertices)
            entry.colors.emplace_back(vertex.color[0], vertex.color[1], vertex.color[2], vertex.color[3]);
    if (split)
    {
        // Vertices in the order the chunks use them, so the driver finds the ones it just shaded.
        const std::vector<uint32_t> order = MeshChunks::Renumber(indices, n);
        std::vector<MeshVertex> renumbered(n);
        for (size_t k = 0; k < n; ++k)
            renumbered[k] = vertices[order[k]];
        vertices.swap(renumbered);
        if (hasLevels)
        {
            entry.slots.resize(n);
            for (size_t k = 0; k < n; ++k)
                entry.slots[order[k]] = static_cast<uint32_t>(k);
        }
    }
    entry.bounds = entry.chunks.front().bounds;
    for (const MeshChunk& chunk : entry.chunks)
        entry.bounds.Encapsulate(chunk.bounds);
    ++uploads_;

    glGenVertexArrays(1, &entry.vao);
    glBindVertexArray(entry.vao);
    glGenBuffers(1, &entry.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &entry.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    if (n <= 65536)
    {
        const std::vector<uint16_t> narrow(indices.begin(), indices.end());
        std::vector<uint32_t>().swap(indices);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(narrow.size() * sizeof(uint16_t)),
                     narrow.data(), GL_STATIC_DRAW);
        entry.indexType = GL_UNSIGNED_SHORT;
        entry.indexSize = sizeof(uint16_t);
    }
    else
    {
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                     indices.data(), GL_STATIC_DRAW);
        entry.indexType = GL_UNSIGNED_INT;
        entry.indexSize = sizeof(uint32_t);
    }
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glBindVertexArray(0);

    entry.indexCount = static_cast<GLsizei>(entry.chunks.back().first + entry.chunks.back().count);
    entry.version = mesh->Version();
    entry.colorVersion = mesh->ColorVersion();
    entry.mesh = mesh;
    return &entry;
}

bool MeshCache::Recolor(Entry& entry, const Mesh& mesh)
{
    const size_t n = mesh.vertices.size();
    if (entry.colors.size() != n || mesh.colors.size() != n)
        return false;
    std::vector<size_t> changed;
    for (size_t i = 0; i < n; ++i)
        if (const Color32 c(mesh.colors[i]); c != entry.colors[i])
        {
            changed.push_back(i);
            if (changed.size() > n / 8)
                return false;  // most of it: sent anew as a whole
        }
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    for (size_t i : changed)
    {
        entry.colors[i] = Color32(mesh.colors[i]);
        const size_t slot = entry.slots.empty() ? i : entry.slots[i];
        glBufferSubData(GL_ARRAY_BUFFER,
                        static_cast<GLintptr>(slot * sizeof(MeshVertex) + offsetof(MeshVertex, color)), 4,
                        &entry.colors[i]);
    }
    // A coarse level was chosen for colours that are no longer there: the pieces painted over draw whole.
    for (MeshChunk& chunk : entry.chunks)
        if (!chunk.levels.empty() &&
            std::any_of(changed.begin(), changed.end(),
                        [&](size_t i) { return chunk.bounds.Contains(mesh.vertices[i]); }))
            chunk.levels.clear();
    entry.colorVersion = mesh.ColorVersion();
    ++recolors_;
    return true;
}

void MeshCache::Sweep()
{
    for (auto& entries : entries_)
        for (auto it = entries.begin(); it != entries.end();)
            if (it->second.mesh.expired())
            {
                Free(it->second);
                it = entries.erase(it);
            }
            else
                ++it;
}

}  // namespace engine
