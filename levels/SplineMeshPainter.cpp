#include "levels/SplineMeshPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/reflect/TypeRegistry.h"

namespace levels::RoadBuilder
{

namespace
{
constexpr float kRayLift = 0.5f;   // the ray starts this far above the paint point (m)
constexpr float kCellSize = 2.0f;  // side of the vertex buckets (local units)

std::pair<int, int> CellOf(float x, float z)
{
    return {static_cast<int>(std::floor(x / kCellSize)), static_cast<int>(std::floor(z / kCellSize))};
}

uint64_t CellKey(int cx, int cz)
{
    return (static_cast<uint64_t>(static_cast<uint32_t>(cx)) << 32) | static_cast<uint32_t>(cz);
}

constexpr uint64_t kCountedCellsSlack = 4096;  // box cells always worth counting into, beyond 4 per vertex

// Dense ranks of cell coordinates in the order CellKey sorts them (as unsigned: the negative ones last).
class CellRanks
{
public:
    void Add(int c)
    {
        const auto u = static_cast<uint32_t>(c);
        if (c >= 0)
        {
            lowMin_ = std::min(lowMin_, u);
            lowMax_ = std::max(lowMax_, u);
        }
        else
        {
            highMin_ = std::min(highMin_, u);
            highMax_ = std::max(highMax_, u);
        }
    }
    uint64_t Span() const { return LowCount() + HighCount(); }
    uint64_t Rank(uint32_t u) const { return u <= kMaxLow ? u - lowMin_ : LowCount() + (u - highMin_); }

private:
    static constexpr uint32_t kMaxLow = 0x7fffffffu;
    uint64_t LowCount() const { return lowMax_ >= lowMin_ ? uint64_t{lowMax_} - lowMin_ + 1 : 0; }
    uint64_t HighCount() const { return highMax_ >= highMin_ ? uint64_t{highMax_} - highMin_ + 1 : 0; }
    uint32_t lowMin_ = UINT32_MAX, lowMax_ = 0;    // of the coordinates >= 0 (none while min > max)
    uint32_t highMin_ = UINT32_MAX, highMax_ = 0;  // of the negative ones, as unsigned
};
}  // namespace

std::span<const SplineMeshPainter::VertexCache::Cell> SplineMeshPainter::VertexCache::Between(
    uint64_t first, uint64_t last) const
{
    auto key = [](const Cell& c, uint64_t k)
    {
        return c.key < k;
    };
    const auto begin = std::lower_bound(cells.begin(), cells.end(), first, key);
    auto end = begin;
    while (end != cells.end() && end->key <= last)
        ++end;
    return {begin, end};
}

void SplineMeshPainter::Reflect(engine::TypeBuilder<SplineMeshPainter>& t)
{
    using P = SplineMeshPainter;
    t.Base<engine::Component>();
    t.Field("paintPoints", &P::paintPoints);
    t.Field("brushRadius", &P::brushRadius).Tooltip("brush reach in the collider's local units (m)");
    t.Field("brushStrength", &P::brushStrength)
        .Range(0.01, 1.0)
        .Tooltip("weight added per pass at the centre");
    t.Field("paintMaterialIndex", &P::paintMaterialIndex).Tooltip("channel raised: 1 R, 2 G, 3 B, 4 A");
    t.Field("eraseMaterialIndex", &P::eraseMaterialIndex).Tooltip("channel lowered first: 0 none, 1-4");
    t.Field("addMode", &P::addMode).Tooltip("paint over without erasing");
    t.Field("minSpeed", &P::minSpeed);
    t.Field("carRigidbody", &P::carRigidbody).Tooltip("speed source; none = no speed test");
    t.Field("updateEveryNFrames", &P::updateEveryNFrames).Tooltip("paint on every Nth frame");
    t.Field("groundLayer", &P::groundLayer);
    t.Field("rayDistance", &P::rayDistance);
}

void SplineMeshPainter::OnUpdate()
{
    ++frameCounter;
    if (frameCounter < updateEveryNFrames)
        return;
    frameCounter = 0;
    if (const engine::RigidBody* body = carRigidbody.Get();
        body != nullptr && body->Velocity().Magnitude() < minSpeed)
        return;
    for (const engine::Ref<engine::Transform>& point : paintPoints)
        if (const engine::Transform* transform = point.Get())
            PaintAt(transform->Position());
}

engine::MeshPtr SplineMeshPainter::GetModifiableMesh(engine::MeshCollider& collider)
{
    const PaintedMesh* entry = EntryFor(collider);
    return entry != nullptr ? entry->copy : nullptr;
}

SplineMeshPainter::PaintedMesh* SplineMeshPainter::EntryFor(engine::MeshCollider& collider)
{
    std::erase_if(modifiedMeshes, [](const PaintedMesh& entry) { return !entry.collider; });
    auto entry = std::find_if(modifiedMeshes.begin(), modifiedMeshes.end(),
                              [&](const PaintedMesh& e) { return e.collider.Get() == &collider; });
    if (entry != modifiedMeshes.end())
    {
        if (entry->copy == collider.SharedMesh())
            return &*entry;
        // The collider was given a new mesh (the road's streaming window rebuilt it): paint a copy of that.
        modifiedMeshes.erase(entry);
    }
    const engine::MeshPtr& source = collider.SharedMesh();
    if (!source)
        return nullptr;
    // The copy is only drawn and collided with: nothing reads tangents there (a road's are most of a MB), so
    // the source's are set aside while it is copied rather than copied and thrown away.
    struct SetAside
    {
        engine::Mesh& mesh;
        std::vector<engine::Vector4> tangents;
        explicit SetAside(engine::Mesh& m) : mesh(m) { tangents.swap(mesh.tangents); }
        ~SetAside() { mesh.tangents.swap(tangents); }
        SetAside(const SetAside&) = delete;
        SetAside& operator=(const SetAside&) = delete;
    };
    engine::MeshPtr copy;
    {
        const SetAside aside(*source);
        copy = std::make_shared<engine::Mesh>(*source);
    }
    copy->name = source->name + "_Painted";
    if (engine::MeshFilter* filter = collider.GetComponent<engine::MeshFilter>())
        filter->SetSharedMesh(copy);
    collider.SetSharedMesh(copy);
    modifiedMeshes.push_back({engine::Ref<engine::MeshCollider>(&collider), copy});
    return &modifiedMeshes.back();
}

const SplineMeshPainter::VertexCache& SplineMeshPainter::VerticesOf(PaintedMesh& entry)
{
    VertexCache& cache = entry.vertices;
    if (entry.bucketed)
        return cache;
    entry.bucketed = true;
    engine::Mesh& mesh = *entry.copy;
    // Colours come one per vertex or not at all; anything else is repainted from zero.
    if (mesh.colors.size() != mesh.vertices.size())
        mesh.colors.assign(mesh.vertices.size(), engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
    const std::vector<engine::Vector3>& vertices = mesh.vertices;
    const std::size_t count = vertices.size();
    std::vector<uint64_t> keys(count);
    CellRanks xs;
    CellRanks zs;
    for (std::size_t v = 0; v < count; ++v)
    {
        const auto [cx, cz] = CellOf(vertices[v].x, vertices[v].z);
        keys[v] = CellKey(cx, cz);
        xs.Add(cx);
        zs.Add(cz);
    }
    cache.points.resize(count);
    // The cells of a road's window fill most of its box: counted into place, the vertices in order, so
    // within a cell they keep it, and the cells come out in key order, as a sort of (key, vertex) pairs
    // gives them.
    const uint64_t limit = 4 * static_cast<uint64_t>(count) + kCountedCellsSlack;
    if (count > 0 && xs.Span() <= limit && zs.Span() <= limit / xs.Span())
    {
        const uint64_t columns = zs.Span();
        std::vector<uint32_t> slots(count);
        std::vector<uint32_t> ends(static_cast<std::size_t>(xs.Span() * columns), 0);
        for (std::size_t v = 0; v < count; ++v)
        {
            const uint64_t key = keys[v];
            slots[v] = static_cast<uint32_t>(xs.Rank(static_cast<uint32_t>(key >> 32)) * columns +
                                             zs.Rank(static_cast<uint32_t>(key)));
            ++ends[slots[v]];
        }
        uint32_t total = 0;
        for (uint32_t& end : ends)
        {
            total += end;
            end = total;
        }
        // Filled from the back, so each slot's end walks down to its beginning.
        for (std::size_t v = count; v-- > 0;)
            cache.points[--ends[slots[v]]] = {static_cast<uint32_t>(v), vertices[v].x, vertices[v].z};
        for (std::size_t slot = 0; slot < ends.size(); ++slot)
        {
            const uint32_t begin = ends[slot];
            const uint32_t end = slot + 1 < ends.size() ? ends[slot + 1] : static_cast<uint32_t>(count);
            if (begin != end)
                cache.cells.push_back({keys[cache.points[begin].index], begin, end});
        }
        return cache;
    }
    std::vector<std::pair<uint64_t, uint32_t>> keyed(count);
    for (std::size_t v = 0; v < count; ++v)
        keyed[v] = {keys[v], static_cast<uint32_t>(v)};
    std::sort(keyed.begin(), keyed.end());
    for (std::size_t i = 0; i < count; ++i)
    {
        const auto [key, v] = keyed[i];
        const auto index = static_cast<uint32_t>(i);
        if (cache.cells.empty() || cache.cells.back().key != key)
            cache.cells.push_back({key, index, index});
        cache.points[i] = {v, vertices[v].x, vertices[v].z};
        cache.cells.back().end = index + 1;
    }
    return cache;
}

void SplineMeshPainter::PaintAt(const engine::Vector3& worldPosition)
{
    // A zero radius would give 1 - 0 / 0 at a vertex right under the hit.
    if (!(brushRadius > 0.0f))
        return;
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(worldPosition + engine::Vector3::Up() * kRayLift, engine::Vector3::Down(),
                                  hit, rayDistance + kRayLift, groundLayer))
        return;
    auto* collider = dynamic_cast<engine::MeshCollider*>(hit.collider);
    if (collider == nullptr)
        return;
    PaintedMesh* entry = EntryFor(*collider);
    if (entry == nullptr)
        return;
    const VertexCache& cache = VerticesOf(*entry);
    engine::Mesh* mesh = entry->copy.get();

    const engine::Vector3 local = collider->GetTransform().InverseTransformPoint(hit.point);
    const float radiusSq = brushRadius * brushRadius;
    const bool erase = !addMode && eraseMaterialIndex >= 1 && eraseMaterialIndex <= 4;
    const bool paint = paintMaterialIndex >= 1 && paintMaterialIndex <= 4;
    bool touched = false;
    auto visit = [&](const VertexCache::Cell& cell)
    {
        for (uint32_t i = cell.begin; i < cell.end; ++i)
        {
            const VertexCache::Point& point = cache.points[i];
            const uint32_t v = point.index;
            const float dx = point.x - local.x;
            const float dz = point.z - local.z;
            const float distanceSq = dx * dx + dz * dz;
            if (distanceSq > radiusSq)
                continue;
            touched = true;
            const float fade = 1.0f - std::sqrt(distanceSq) / brushRadius;
            const float strength = brushStrength * fade * fade;
            engine::Color& colour = mesh->colors[v];
            if (erase)
                colour[eraseMaterialIndex - 1] = std::max(0.0f, colour[eraseMaterialIndex - 1] - strength);
            if (paint)
                colour[paintMaterialIndex - 1] = std::min(1.0f, colour[paintMaterialIndex - 1] + strength);
        }
    };
    const std::pair<int, int> low = CellOf(local.x - brushRadius, local.z - brushRadius);
    const std::pair<int, int> high = CellOf(local.x + brushRadius, local.z + brushRadius);
    const double span = (static_cast<double>(high.first) - low.first + 1.0) *
                        (static_cast<double>(high.second) - low.second + 1.0);
    if (span > static_cast<double>(cache.cells.size()))
    {
        // A brush wider than the mesh: every bucket, rather than every empty cell under the brush.
        for (const VertexCache::Cell& cell : cache.cells)
            visit(cell);
    }
    else
    {
        // The cells of one column are one run of keys unless the column crosses z = 0, where the negative
        // ones sort last.
        const bool oneRun = low.second >= 0 || high.second < 0;
        for (int cx = low.first; cx <= high.first; ++cx)
        {
            if (oneRun)
            {
                for (const VertexCache::Cell& cell :
                     cache.Between(CellKey(cx, low.second), CellKey(cx, high.second)))
                    visit(cell);
                continue;
            }
            for (int cz = low.second; cz <= high.second; ++cz)
                for (const VertexCache::Cell& cell : cache.Between(CellKey(cx, cz), CellKey(cx, cz)))
                    visit(cell);
        }
    }
    if (touched)
        mesh->MarkColorsChanged();
}

void SplineMeshPainter::ResetAllPainting()
{
    for (const PaintedMesh& entry : modifiedMeshes)
    {
        if (!entry.bucketed)
            continue;
        std::fill(entry.copy->colors.begin(), entry.copy->colors.end(),
                  engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        entry.copy->MarkColorsChanged();
    }
}

}  // namespace levels::RoadBuilder
