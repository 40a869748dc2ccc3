#include "engine/render/MeshCache.h"

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/WorkerPool.h"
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
// Without texture coordinates, for meshes no textured material draws: a quarter less to hold.
struct PlainMeshVertex
{
    float position[3];
    float normal[3];
    uint8_t color[4];
};
static_assert(offsetof(MeshVertex, color) == offsetof(PlainMeshVertex, color));
}  // namespace

void MeshCache::Fill(GLenum target, size_t bytes, const std::function<void(void*)>& write)
{
    const auto size = static_cast<GLsizeiptr>(bytes);
    glBufferData(target, size, nullptr, GL_STATIC_DRAW);
    if (void* storage = glMapBufferRange(target, 0, size, GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_BUFFER_BIT))
    {
        write(storage);
        if (glUnmapBuffer(target) == GL_TRUE)
            return;
    }
    // The driver would not lend its storage (or lost it while lent): the data goes through a copy.
    std::vector<unsigned char> staging(bytes);
    write(staging.data());
    glBufferSubData(target, 0, size, staging.data());
}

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

const MeshCache::Entry* MeshCache::Get(const MeshPtr& mesh, bool split, bool textured)
{
    if (!mesh || mesh->triangles.empty() || mesh->vertices.empty())
        return nullptr;
    // A small mesh stays whole either way: one entry serves both uses.
    split = split && mesh->triangles.size() / 3 > 2 * MeshChunks::kTrianglesPerChunk;
    auto& entries = entries_[split ? 1 : 0];
    Entry& entry = entries[mesh.get()];
    const size_t n = mesh->vertices.size();
    // Held without texture coordinates until a textured draw asks for them, then with them for good.
    const bool withUv = (textured || entry.hasUv) && mesh->uv.size() == n;
    const bool current = entry.vao != 0 && entry.version == mesh->Version() && entry.mesh.lock() == mesh &&
                         entry.hasUv == withUv;
    if (current && entry.colorVersion == mesh->ColorVersion())
        return &entry;
    if (current && Recolor(entry, *mesh))
        return &entry;
    if (entry.vao != 0)
        Free(entry);

    std::vector<Vector3> computedNormals;
    const std::vector<Vector3>* normals = &mesh->normals;
    if (mesh->normals.size() != n)
    {
        computedNormals = Mesh::SmoothNormals(mesh->vertices, mesh->triangles);
        normals = &computedNormals;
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
    const std::vector<Color>& colors = mesh->colors;
    const std::vector<Vector2>& uvs = mesh->uv;
    const auto colorOf = [&](size_t i)
    {
        return colors.size() == n ? Color32(colors[i]) : Color32(255, 255, 255, 255);
    };
    // Vertices go in blocks to the helper threads: a level's terrain has tens of thousands.
    constexpr size_t kBlock = 16384;
    const size_t blocks = (n + kBlock - 1) / kBlock;
    if (hasLevels)
    {
        entry.colors.resize(n);
        WorkerPool::ParallelFor(blocks,
                                [&](size_t block)
                                {
                                    for (size_t i = block * kBlock; i < std::min(n, (block + 1) * kBlock);
                                         ++i)
                                        entry.colors[i] = colorOf(i);
                                });
    }
    const auto byteColorOf = [&](size_t i)
    {
        return hasLevels ? entry.colors[i] : colorOf(i);
    };
    // Vertices of a split mesh go in the order the chunks use them, so the driver finds the ones it just
    // shaded; `order` maps each slot to the mesh's vertex.
    std::vector<uint32_t> order;
    if (split)
    {
        order = MeshChunks::Renumber(indices, n);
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
    // Vertices and indices are written straight into the buffers' storage: a staging copy of a large
    // mesh would sit on the heap beside the driver's for nothing.
    glGenBuffers(1, &entry.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    entry.hasUv = withUv;
    entry.stride = withUv ? sizeof(MeshVertex) : sizeof(PlainMeshVertex);
    Fill(
        GL_ARRAY_BUFFER, n * entry.stride,
        [&](void* storage)
        {
            auto* out = static_cast<MeshVertex*>(storage);
            auto* plain = static_cast<PlainMeshVertex*>(storage);
            WorkerPool::ParallelFor(
                blocks,
                [&](size_t block)
                {
                    for (size_t k = block * kBlock; k < std::min(n, (block + 1) * kBlock); ++k)
                    {
                        const size_t i = order.empty() ? k : order[k];
                        const Vector3& p = mesh->vertices[i];
                        const Vector3& q = (*normals)[i];
                        const Color32 c = byteColorOf(i);
                        if (withUv)
                            out[k] = {
                                {p.x, p.y, p.z}, {q.x, q.y, q.z}, {c.r, c.g, c.b, c.a}, {uvs[i].x, uvs[i].y}};
                        else
                            plain[k] = {{p.x, p.y, p.z}, {q.x, q.y, q.z}, {c.r, c.g, c.b, c.a}};
                    }
                });
        });
    glGenBuffers(1, &entry.ibo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    // A mesh drawn whole (one chunk, or as instances) is drawn from vertex 0.
    if (n > 65536 && entry.chunks.size() > 1 && BaseVertices(entry.chunks, indices))
    {
        // Each chunk counts from its base vertex: a large split mesh still takes two bytes an index.
        Fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t),
             [&](void* storage)
             {
                 auto* out = static_cast<uint16_t*>(storage);
                 std::fill(out, out + indices.size(), uint16_t{0});
                 auto copy = [&](uint32_t first, uint32_t count, uint32_t base)
                 {
                     for (uint32_t i = first; i < first + count; ++i)
                         out[i] = static_cast<uint16_t>(indices[i] - base);
                 };
                 for (const MeshChunk& chunk : entry.chunks)
                 {
                     copy(chunk.first, chunk.count, chunk.baseVertex);
                     for (const MeshLevel& level : chunk.levels)
                         copy(level.first, level.count, chunk.baseVertex);
                 }
             });
        entry.indexType = GL_UNSIGNED_SHORT;
        entry.indexSize = sizeof(uint16_t);
    }
    else if (n <= 65536)
    {
        Fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint16_t),
             [&](void* storage)
             { std::copy(indices.begin(), indices.end(), static_cast<uint16_t*>(storage)); });
        entry.indexType = GL_UNSIGNED_SHORT;
        entry.indexSize = sizeof(uint16_t);
    }
    else
    {
        Fill(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(uint32_t),
             [&](void* storage)
             { std::copy(indices.begin(), indices.end(), static_cast<uint32_t*>(storage)); });
        entry.indexType = GL_UNSIGNED_INT;
        entry.indexSize = sizeof(uint32_t);
    }
    std::vector<uint32_t>().swap(indices);
    std::vector<uint32_t>().swap(order);
    const auto stride = static_cast<GLsizei>(entry.stride);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // Left off, the attribute reads (0, 0) as a mesh without coordinates was given before.
    if (withUv)
    {
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    }
    glBindVertexArray(0);

    entry.indexCount = static_cast<GLsizei>(entry.chunks.back().first + entry.chunks.back().count);
    entry.version = mesh->Version();
    entry.colorVersion = mesh->ColorVersion();
    entry.mesh = mesh;
    return &entry;
}

bool MeshCache::BaseVertices(std::vector<MeshChunk>& chunks, const std::vector<uint32_t>& indices)
{
    // Chunks in a row share a base while their vertices fit 16 bits above it, so neighbours that both
    // show still go in one draw; a chunk that does not fit starts a new base at its lowest vertex.
    struct Span
    {
        uint32_t lo = UINT32_MAX;
        uint32_t hi = 0;
    };
    std::vector<Span> spans(chunks.size());
    for (size_t k = 0; k < chunks.size(); ++k)
    {
        auto widen = [&](uint32_t first, uint32_t count)
        {
            for (uint32_t i = first; i < first + count; ++i)
            {
                spans[k].lo = std::min(spans[k].lo, indices[i]);
                spans[k].hi = std::max(spans[k].hi, indices[i]);
            }
        };
        widen(chunks[k].first, chunks[k].count);
        for (const MeshLevel& level : chunks[k].levels)
            widen(level.first, level.count);
        if (spans[k].lo <= spans[k].hi && spans[k].hi - spans[k].lo > UINT16_MAX)
            return false;
    }
    uint32_t base = 0;
    for (size_t k = 0; k < chunks.size(); ++k)
    {
        if (spans[k].lo > spans[k].hi)
            spans[k] = {base, base};  // no indices
        if (spans[k].lo < base || spans[k].hi - base > UINT16_MAX)
            base = spans[k].lo;
        chunks[k].baseVertex = base;
    }
    return true;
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
                        static_cast<GLintptr>(slot * entry.stride + offsetof(MeshVertex, color)), 4,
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
