/*
 * Paints a road layer and levels the ground along a chain of child objects, one command at a time.
 * Each command first rebuilds the point lists where it needs them, and PaintPath and FlattenPath
 * go through Initialize, which also sets active_, the terrain that PaintAt and FlattenAt work on.
 * Both copy a whole map out of the terrain, walk the segments between neighbouring points, apply
 * one round brush per step to the copy, and write it back once at the end. ForEachCellWithin is
 * the shared brush loop, while widths and strengths are interpolated between the two points of a
 * segment.
 */
#include "levels/terrain/TerrainPathPainter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/Terrain.h"
#include "levels/terrain/Splat.h"

namespace levels::RoadBuilder::terrain
{

namespace
{

constexpr float kAddPointStep = 10.0f;  // metres between a new point and the last one

// Nearest integer with halves to the even neighbour (the default rounding mode).
int Nearest(float v)
{
    // 2.5 gives 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}

// Visits each cell of a columns x rows grid whose centre lies within `half` metres of the cell
// (cx, cz), scanning rz rows and rx columns either side; cells are cellX by cellZ metres.
template <class Visit>
void ForEachCellWithin(int cx, int cz, int rx, int rz, int columns, int rows, float cellX, float cellZ,
                       float half, Visit visit)
{
    // Offsets are counted from the centre cell, which may itself be off the grid: cells outside
    // are skipped one by one, so a brush over the border still covers its part inside.
    for (int dz = -rz; dz <= rz; ++dz)
    {
        const int row = cz + dz;
        if (row < 0 || row >= rows)
            continue;
        for (int dx = -rx; dx <= rx; ++dx)
        {
            const int column = cx + dx;
            if (column < 0 || column >= columns)
                continue;
            const float mz = cellZ * static_cast<float>(dz);
            const float mx = cellX * static_cast<float>(dx);
            const float d = std::sqrt(mz * mz + mx * mx);
            // Trims the scanned box to a circle measured in metres, so the brush stays round on
            // the ground even when cells are not square.
            if (d > half)
                continue;
            visit(static_cast<std::size_t>(row), static_cast<std::size_t>(column), d);
        }
    }
}

}  // namespace

void TerrainPathPainter::Reflect(engine::TypeBuilder<TerrainPathPainter>& t)
{
    using P = TerrainPathPainter;
    t.Base<engine::Component>();
    t.Field("terrain", &P::terrain);
    t.Field("roadTextureIndex", &P::roadTextureIndex);
    t.Field("edgeSoftness", &P::edgeSoftness)
        .Range(0.0, 1.0)
        .Tooltip("share of the half-width that fades out");
    t.Field("paintStrength", &P::paintStrength).Range(0.0, 1.0).Tooltip("paint weight");
    t.Field("smoothPath", &P::smoothPath).Tooltip("paint along a curve between inner points");
    t.Field("smoothingSteps", &P::smoothingSteps).Range(1, 20).Tooltip("steps per segment");
    t.Field("defaultPaintWidth", &P::defaultPaintWidth);
    t.Field("defaultFlattenWidth", &P::defaultFlattenWidth);
    t.Field("defaultFlattenStrength", &P::defaultFlattenStrength)
        .Range(0.0, 1.0)
        .Tooltip("flatten strength of new points");
    t.Field("resetHeight", &P::resetHeight)
        .Range(0.0, 1.0)
        .Tooltip("Reset Terrain height (share of the range)");
    t.Field("points", &P::points).Hidden();
    t.Field("pathPoints", &P::pathPoints).Hidden();
    t.Command("Paint Path", &P::PaintPath);
    t.Command("Flatten Path", &P::FlattenPath);
    t.Command("Rebuild Path", &P::RebuildPath);
    t.Command("Reset Terrain", &P::ResetTerrain);
    t.Command("Snap Points to Terrain", &P::SnapPointsToTerrain);
    t.Command("Add Point", &P::AddPoint);
}

engine::Vector3 TerrainPathPainter::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                               const engine::Vector3& p2, const engine::Vector3& p3, float t)
{
    return engine::Mathf::CatmullRom(p0, p1, p2, p3, t);
}

// Rebuilds both lists from the children in one pass, so an index means the same point in points
// and pathPoints. It also changes the scene: a child without a PathPoint is given one.
void TerrainPathPainter::RefreshPoints()
{
    points.clear();
    pathPoints.clear();
    for (engine::Transform* child : GetTransform().Children())
    {
        engine::GameObject& object = child->GetGameObject();
        if (object.IsPendingDestroy())
            continue;
        PathPoint* point = object.GetComponent<PathPoint>();
        if (point == nullptr)
        {
            point = object.AddComponent<PathPoint>();
            // Defaults go only to a component created here; widths already set on a point survive
            // a refresh.
            point->paintWidth = defaultPaintWidth;
            point->flattenWidth = defaultFlattenWidth;
            point->flattenStrength = defaultFlattenStrength;
        }
        points.emplace_back(child);
        pathPoints.emplace_back(point);
    }
}

// The assigned terrain wins; the scene's active one is the fallback, and the result is null when
// there is neither.
engine::Terrain* TerrainPathPainter::Target() const
{
    if (engine::Terrain* own = terrain.Get())
        return own;
    return engine::Terrain::ActiveTerrain();
}

// Must succeed before PaintAt or FlattenAt is called, since they dereference active_ without a
// test. On failure active_ may still hold the terrain of an earlier run or null, so callers have
// to stop.
bool TerrainPathPainter::Initialize()
{
    RefreshPoints();
    if (points.size() < 2)
    {
        engine::Log::Error("Нужно минимум 2 точки! Добавь дочерние объекты или используй 'Add Point'");
        return false;
    }
    active_ = Target();
    if (active_ == nullptr)
    {
        engine::Log::Error("Террейн не найден!");
        return false;
    }
    return true;
}

// Blends the width at point `index` with that of the next one: 4 m and 8 m at t = 0.25 give 5 m.
// At the last point the next index is held back to the same point, so its own width comes out. The
// index must be within the list unless the list is empty.
float TerrainPathPainter::GetPaintWidth(int index, float t) const
{
    if (pathPoints.empty())
        return defaultPaintWidth;
    const int next = std::min(index + 1, static_cast<int>(pathPoints.size()) - 1);
    return engine::Mathf::Lerp(pathPoints[static_cast<std::size_t>(index)]->paintWidth,
                               pathPoints[static_cast<std::size_t>(next)]->paintWidth, t);
}

float TerrainPathPainter::GetFlattenWidth(int index, float t) const
{
    if (pathPoints.empty())
        return defaultFlattenWidth;
    const int next = std::min(index + 1, static_cast<int>(pathPoints.size()) - 1);
    return engine::Mathf::Lerp(pathPoints[static_cast<std::size_t>(index)]->flattenWidth,
                               pathPoints[static_cast<std::size_t>(next)]->flattenWidth, t);
}

// Same blend as the widths; strengths 1 and 0.5 at t = 0.5 give 0.75.
float TerrainPathPainter::GetFlattenStrength(int index, float t) const
{
    if (pathPoints.empty())
        return defaultFlattenStrength;
    const int next = std::min(index + 1, static_cast<int>(pathPoints.size()) - 1);
    return engine::Mathf::Lerp(pathPoints[static_cast<std::size_t>(index)]->flattenStrength,
                               pathPoints[static_cast<std::size_t>(next)]->flattenStrength, t);
}

// Works on a copy of the alphamap whose dimensions must match active_, because row, column and
// layer offsets are computed from that terrain. The caller checks roadTextureIndex against the
// layer count beforehand; here it is passed on as it is.
void TerrainPathPainter::PaintAt(std::vector<float>& alphamap, const engine::Vector3& position,
                                 float width) const
{
    const engine::Terrain& t = *active_;
    const int w = t.AlphamapWidth();
    const int h = t.AlphamapHeight();
    const int layers = t.AlphamapLayers();
    const engine::Vector3 origin = t.GetPosition();
    const engine::Vector3& size = t.size;
    const int cx = Nearest((position.x - origin.x) / size.x * static_cast<float>(w - 1));
    const int cz = Nearest((position.z - origin.z) / size.z * static_cast<float>(h - 1));
    const float half = width / 2.0f;
    // The fade below divides by `half`. The negated test also stops a NaN width, which `half <= 0`
    // would let through.
    if (!(half > 0.0f))
        return;
    // Rounded up so the scanned box is not cut short by a fraction of a cell; the distance test
    // then drops what lies too far out.
    const int rx = static_cast<int>(std::ceil(half / size.x * static_cast<float>(w)));
    const int rz = static_cast<int>(std::ceil(half / size.z * static_cast<float>(h)));
    const float cellX = size.x / static_cast<float>(w);
    const float cellZ = size.z / static_cast<float>(h);
    ForEachCellWithin(
        cx, cz, rx, rz, w, h, cellX, cellZ, half,
        [&](std::size_t row, std::size_t column, float d)
        {
            float weight = paintStrength;
            // Full weight up to the soft rim, then a straight fade to 0 at the edge. With half = 2
            // m, softness 0.3 and d = 1.7 m, the ratio 0.85 is 0.15 past 0.7, so the weight is
            // multiplied by 1 - 0.15 / 0.3 = 0.5. Zero softness skips this and its division,
            // leaving a hard edge.
            if (edgeSoftness > 0.0f && d / half > 1.0f - edgeSoftness)
                weight *= 1.0f - (d / half - (1.0f - edgeSoftness)) / edgeSoftness;
            // The layers of one cell lie side by side: with 512 columns and 4 layers, row 2,
            // column 3 starts at (2 * 512 + 3) * 4 = 4108.
            Splat::PaintLayer(
                &alphamap[(row * static_cast<std::size_t>(w) + column) * static_cast<std::size_t>(layers)],
                layers, roadTextureIndex, weight);
        });
}

// Pulls the cells around `position` towards `target`, a fraction of the terrain's height range and
// not metres. The pull is strongest at the centre and reaches 0 at half the width.
void TerrainPathPainter::FlattenAt(std::vector<float>& heights, const engine::Vector3& position, float target,
                                   float width, float strength) const
{
    const engine::Terrain& t = *active_;
    const int r = t.HeightmapResolution();
    const engine::Vector3 origin = t.GetPosition();
    const engine::Vector3& size = t.size;
    const float half = width / 2.0f;
    // A zero width would make the centre cell 0 / 0.
    if (!(half > 0.0f))
        return;
    const int cx = Nearest((position.x - origin.x) / size.x * static_cast<float>(r - 1));
    const int cz = Nearest((position.z - origin.z) / size.z * static_cast<float>(r - 1));
    const int rx = static_cast<int>(std::ceil(half / size.x * static_cast<float>(r)));
    const int rz = static_cast<int>(std::ceil(half / size.z * static_cast<float>(r)));
    const float cellX = size.x / static_cast<float>(r);
    const float cellZ = size.z / static_cast<float>(r);
    ForEachCellWithin(cx, cz, rx, rz, r, r, cellX, cellZ, half,
                      [&](std::size_t row, std::size_t column, float d)
                      {
                          // Halfway out at strength 1 the share is 0.5, so a cell at 0.2 with
                          // target 0.4 becomes 0.3. Neighbouring stamps overlap and each starts
                          // from the last one's result, so cells near the path end up closer to
                          // the target than one stamp would bring them.
                          const float a = engine::Mathf::Clamp01((1.0f - d / half) * strength);
                          float& cell = heights[row * static_cast<std::size_t>(r) + column];
                          cell = cell + a * (target - cell);
                      });
}

void TerrainPathPainter::PaintPath()
{
    if (!Initialize())
        return;
    const int layers = active_->AlphamapLayers();
    // A negative index passes a plain "too large" test and would paint outside the cell.
    if (roadTextureIndex < 0 || roadTextureIndex >= layers)
    {
        engine::Log::Error("Текстура {0} не существует! Всего слоёв: {1}", roadTextureIndex, layers);
        return;
    }
    // All brushes share this copy, so later ones build on earlier ones and the terrain is written
    // a single time.
    std::vector<float> alphamap = active_->GetAlphamaps();
    const int n = static_cast<int>(points.size());
    for (int k = 0; k + 1 < n; ++k)
    {
        // Without smoothing there is one step, so the brush lands on the two ends of the segment.
        // A count of 0 or less is skipped, as t would otherwise be 0 / 0.
        const int steps = smoothPath ? smoothingSteps : 1;
        if (steps <= 0)
            continue;
        const engine::Vector3 from = points[static_cast<std::size_t>(k)]->Position();
        const engine::Vector3 to = points[static_cast<std::size_t>(k) + 1]->Position();
        // The curve needs a point before and a point after the segment. With 5 points, segments 1
        // and 2 are curved while 0 and 3, which lack an outer neighbour, stay straight.
        const bool curved = smoothPath && k > 0 && k < n - 2;
        for (int i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const engine::Vector3 position =
                curved ? CatmullRom(points[static_cast<std::size_t>(k) - 1]->Position(), from, to,
                                    points[static_cast<std::size_t>(k) + 2]->Position(), t)
                       : engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(t));
            PaintAt(alphamap, position, GetPaintWidth(k, t));
        }
    }
    active_->SetAlphamaps(0, 0, active_->AlphamapWidth(), active_->AlphamapHeight(), alphamap);
    engine::Log::Info("Дорожка нарисована!");
}

// Follows straight lines between the points even where PaintPath follows a curve, and takes the
// target height from the points themselves, so their y decides how the ground rises and falls.
void TerrainPathPainter::FlattenPath()
{
    if (!Initialize())
        return;
    std::vector<float> heights = active_->GetHeights();
    const engine::Vector3 origin = active_->GetPosition();
    const int n = static_cast<int>(points.size());
    for (int k = 0; k + 1 < n; ++k)
    {
        // smoothingSteps = 10 gives 20 steps and 21 stamps; without smoothing the two ends and the
        // middle are stamped.
        const int steps = smoothPath ? 2 * smoothingSteps : 2;
        if (steps <= 0)
            continue;
        const engine::Vector3 from = points[static_cast<std::size_t>(k)]->Position();
        const engine::Vector3 to = points[static_cast<std::size_t>(k) + 1]->Position();
        for (int i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            const engine::Vector3 position = engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(t));
            // Not clamped here: a point below the base or above the top is clamped by the height write.
            const float target = (position.y - origin.y) / active_->size.y;
            FlattenAt(heights, position, target, GetFlattenWidth(k, t), GetFlattenStrength(k, t));
        }
    }
    const int r = active_->HeightmapResolution();
    active_->SetHeights(0, 0, r, r, heights);
    engine::Log::Info("Террейн выровнен!");
}

void TerrainPathPainter::ResetTerrain()
{
    engine::Terrain* target = Target();
    if (target == nullptr)
    {
        engine::Log::Error("Террейн не найден!");
        return;
    }
    const int r = target->HeightmapResolution();
    // resetHeight is already a fraction, so it goes in unscaled: 0.5 on a 600 m range is 300 m
    // above the base.
    target->SetHeights(
        0, 0, r, r,
        std::vector<float>(static_cast<std::size_t>(r) * static_cast<std::size_t>(r), resetHeight));
    engine::Log::Info("Террейн сброшен на высоту {0}", resetHeight);
}

// The reset comes first because flattening blends with the heights it finds: where the pull is
// partial, old relief would show through. The two steps check their needs separately, so the reset
// stands even if flattening then stops for want of points.
void TerrainPathPainter::RebuildPath()
{
    ResetTerrain();
    FlattenPath();
}

void TerrainPathPainter::SnapPointsToTerrain()
{
    RefreshPoints();
    engine::Terrain* target = Target();
    if (target == nullptr)
    {
        engine::Log::Error("Террейн не найден!");
        return;
    }
    for (const engine::Ref<engine::Transform>& ref : points)
    {
        if (engine::Transform* point = ref.Get())
        {
            engine::Vector3 position = point->Position();
            // The sampled height is counted from the terrain's base, so the base's own y is added
            // to get a world height. x and z are kept.
            position.y = target->SampleHeight(position) + target->GetPosition().y;
            point->SetPosition(position);
        }
    }
    engine::Log::Info("Точки прижаты к террейну!");
}

// Refreshes first, so that the last point and the count in the name reflect the present children,
// and again at the end so the lists include the new one.
void TerrainPathPainter::AddPoint()
{
    RefreshPoints();
    engine::Vector3 position = GetTransform().Position();
    // With no points yet, the new one starts at this object's own position.
    if (!points.empty() && points.back())
        position = points.back()->Position() + points.back()->Forward() * kAddPointStep;
    // Parented to this object, because children are what RefreshPoints collects. The number is the
    // count before adding, so the first point is Point_0.
    engine::GameObject* object =
        engine::GameObject::Create("Point_" + std::to_string(points.size()), &GetTransform());
    object->GetTransform().SetPosition(position);
    auto* point = object->AddComponent<PathPoint>();
    point->paintWidth = defaultPaintWidth;
    point->flattenWidth = defaultFlattenWidth;
    point->flattenStrength = defaultFlattenStrength;
    RefreshPoints();
}

}  // namespace levels::RoadBuilder::terrain
