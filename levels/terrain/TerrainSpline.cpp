/*
 * Carves a road bed with a shaped cross-section into the terrains near a chain of child points,
 * and paints texture bands across it. ApplySpline refreshes the points, settles the list of
 * terrains, samples the path once in world space and runs ApplyToTerrain for each terrain: bed,
 * then modifier stamps, then height write, then paint. GetSplineHeightAt is the core of both
 * carving and painting: for a world position it picks one sample and returns the bed height, the
 * influence and the place across the profile. PaintOnly takes the same path without touching
 * heights.
 */
#include "levels/terrain/TerrainSpline.h"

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
#include "levels/terrain/SplineModifier.h"

namespace levels::RoadBuilder::terrain
{

namespace
{

constexpr float kAddPointStep = 20.0f;       // metres between a new point and the last one
constexpr float kMinInfluence = 0.001f;      // weaker bed influence leaves a height cell alone
constexpr float kMinPaintInfluence = 0.01f;  // weaker bed influence leaves an alphamap cell alone
// Also drops a cell exactly on a soft band's border, where the fade is 0.
constexpr float kMinBandFade = 0.001f;       // a band fading below this paints nothing

// Heights are divided by size.y, and x and z decide where cells lie. A NaN size fails these tests
// too.
bool SizeUsable(const engine::Terrain& terrain)
{
    const engine::Vector3& size = terrain.size;
    return size.x > 0.0f && size.y > 0.0f && size.z > 0.0f;
}

}  // namespace

void TerrainSpline::Reflect(engine::TypeBuilder<TerrainSpline>& t)
{
    using S = TerrainSpline;
    t.Base<engine::Component>();
    t.Field("autoFindTerrains", &S::autoFindTerrains);
    t.Field("terrains", &S::terrains);
    t.Field("profileCurve", &S::profileCurve)
        .Tooltip("across the road: 0 left edge, 0.5 centre, 1 right edge");
    t.Field("profileDepth", &S::profileDepth).Tooltip("metres per unit of the curve");
    t.Field("edgeHeight", &S::edgeHeight);
    t.Field("defaultWidth", &S::defaultWidth);
    t.Field("smoothPath", &S::smoothPath);
    t.Field("smoothingSteps", &S::smoothingSteps).Range(1, 30).Tooltip("steps per segment when smoothing");
    t.Field("enablePainting", &S::enablePainting);
    t.Field("textureZones", &S::textureZones).Tooltip("bands across the profile");
    t.Field("debugMode", &S::debugMode);
    t.Field("points", &S::points).Hidden();
    t.Command("Find Terrains", &S::FindTerrains);
    t.Command("Apply Spline", &S::ApplySpline);
    t.Command("Paint Only", &S::PaintOnly);
    t.Command("Add Point", &S::AddPoint);
}

engine::AnimationCurve TerrainSpline::DefaultProfile()
{
    return engine::AnimationCurve{{0.0f, 0.0f}, {0.5f, -1.0f}, {1.0f, 0.0f}};
}

engine::Vector3 TerrainSpline::CatmullRom(const engine::Vector3& p0, const engine::Vector3& p1,
                                          const engine::Vector3& p2, const engine::Vector3& p3, float t)
{
    return engine::Mathf::CatmullRom(p0, p1, p2, p3, t);
}

// Collects the children in child order, which is the order of the path, and gives a SplinePoint to
// a child that has none. An existing component keeps its width.
void TerrainSpline::RefreshPoints()
{
    points.clear();
    for (engine::Transform* child : GetTransform().Children())
    {
        engine::GameObject& object = child->GetGameObject();
        if (object.IsPendingDestroy())
            continue;
        SplinePoint* point = object.GetComponent<SplinePoint>();
        if (point == nullptr)
        {
            point = object.AddComponent<SplinePoint>();
            point->width = defaultWidth;
        }
        points.emplace_back(point);
    }
}

void TerrainSpline::AddPoint()
{
    RefreshPoints();
    engine::Vector3 position = GetTransform().Position();
    // With no points the new one starts at this object's own position; otherwise it continues from
    // the last along its forward direction.
    if (!points.empty() && points.back())
    {
        const engine::Transform& last = points.back()->GetTransform();
        position = last.Position() + last.Forward() * kAddPointStep;
    }
    engine::GameObject* object =
        engine::GameObject::Create("Point_" + std::to_string(points.size()), &GetTransform());
    object->GetTransform().SetPosition(position);
    object->AddComponent<SplinePoint>()->width = defaultWidth;
    RefreshPoints();
}

// Tests a box around each control point against the terrain's box, not the path between the
// points. One overlap is enough, and touching faces count.
bool TerrainSpline::DoesSplineCrossTerrain(const engine::Terrain& terrain) const
{
    const engine::Vector3 low = terrain.GetPosition();
    const engine::Vector3 high = low + terrain.size;
    for (const engine::Ref<SplinePoint>& ref : points)
    {
        const SplinePoint* point = ref.Get();
        if (point == nullptr)
            continue;
        const engine::Vector3 p = point->GetTransform().Position();
        // The vertical reach is half the terrain's height, so a point somewhat below or above the
        // terrain still counts: with a base at 0 and a height of 100 m, a point at y = -40 spans
        // -90..10 and overlaps.
        const engine::Vector3 half(point->width / 2.0f, terrain.size.y / 2.0f, point->width / 2.0f);
        const engine::Vector3 a = p - half;
        const engine::Vector3 b = p + half;
        if (a.x <= high.x && low.x <= b.x && a.y <= high.y && low.y <= b.y && a.z <= high.z && low.z <= b.z)
            return true;
    }
    return false;
}

// Replaces the whole list, including terrains assigned by hand. It reads the points as they are,
// so callers refresh them first; with fewer than two the list is left empty.
void TerrainSpline::CollectTerrains(bool log)
{
    terrains.clear();
    if (points.size() < 2)
        return;
    for (engine::Terrain* terrain : engine::Terrain::ActiveTerrains())
        if (DoesSplineCrossTerrain(*terrain))
            terrains.emplace_back(terrain);
    if (log && debugMode)
        engine::Log::Info("Найдено террейнов: {0}", terrains.size());
}

void TerrainSpline::FindTerrains()
{
    RefreshPoints();
    CollectTerrains(true);
}

// Drops references that resolve to nothing. The raw pointers are meant for the running command and
// are not stored.
std::vector<engine::Terrain*> TerrainSpline::UsableTerrains() const
{
    std::vector<engine::Terrain*> usable;
    for (const engine::Ref<engine::Terrain>& ref : terrains)
        if (engine::Terrain* terrain = ref.Get())
            usable.push_back(terrain);
    return usable;
}

// Turns the points into a flat list of samples, both ends of every segment included, so an inner
// point appears twice: 4 points at 10 steps give 3 * 11 = 33. GetSplineHeightAt takes a sample's
// values as they are, without blending two samples, so more steps mean finer changes along the
// road.
std::vector<SplineSample> TerrainSpline::BuildSplineSamples() const
{
    struct PointData
    {
        engine::Vector3 position;
        float width;
        float depthMultiplier;
    };
    // Unset references are filtered out first, so the neighbours k - 1 and k + 2 used for the
    // curve are real points.
    std::vector<PointData> data;
    for (const engine::Ref<SplinePoint>& ref : points)
        if (const SplinePoint* point = ref.Get())
            data.push_back({point->GetTransform().Position(), point->width, point->depthMultiplier});

    std::vector<SplineSample> samples;
    const int n = static_cast<int>(data.size());
    for (int k = 0; k + 1 < n; ++k)
    {
        const int steps = smoothPath ? smoothingSteps : 1;
        // No step count below 1 divides a segment: a negative count emits nothing, and so does 0 instead of
        // one sample at t = 0 / 0.
        if (steps <= 0)
            continue;
        const PointData& from = data[static_cast<std::size_t>(k)];
        const PointData& to = data[static_cast<std::size_t>(k) + 1];
        // Only a segment with a point on both outer sides can be curved: with 4 points, just
        // segment 1.
        const bool curved = smoothPath && k > 0 && k < n - 2;
        auto positionAt = [&](float t)
        {
            if (curved)
                return CatmullRom(data[static_cast<std::size_t>(k) - 1].position, from.position, to.position,
                                  data[static_cast<std::size_t>(k) + 2].position, t);
            return engine::Vector3::Lerp(from.position, to.position, engine::Mathf::Clamp01(t));
        };
        for (int i = 0; i <= steps; ++i)
        {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            SplineSample sample;
            sample.position = positionAt(t);
            sample.width = engine::Mathf::Lerp(from.width, to.width, t);
            sample.depthMultiplier = engine::Mathf::Lerp(from.depthMultiplier, to.depthMultiplier, t);
            // Direction to the next sample. The last sample has none within the segment, so it
            // takes the straight line between the segment's two points instead of reading past t =
            // 1.
            const engine::Vector3 direction =
                t < 1.0f ? positionAt(static_cast<float>(i + 1) / static_cast<float>(steps)) - sample.position
                         : to.position - from.position;
            sample.tangent = direction.Normalized();
            // Up x tangent: travel along +z gives right = +x. The order of the operands matters,
            // because swapping them would mirror the profile's left and right edges.
            sample.right = engine::Vector3::Cross(engine::Vector3::Up(), sample.tangent).Normalized();
            samples.push_back(sample);
        }
    }
    return samples;
}

// Chooses the sample that best matches the cell and reads the cross-section there. `influence` is
// 0 where the bed does not reach, and callers must test it before using the height or profileT,
// which then hold only placeholders.
float TerrainSpline::GetSplineHeightAt(float worldX, float worldZ, const std::vector<SplineSample>& samples,
                                       float& influence, float& profileT) const
{
    influence = 0.0f;
    profileT = 0.5f;
    const SplineSample* winner = nullptr;
    float best = 0.0f;
    float winnerAcross = 0.0f;
    for (const SplineSample& sample : samples)
    {
        // A sample with no horizontal right (two points at one spot) scores 0 everywhere and would win
        // every cell; it has no across direction to carve along.
        if (sample.right.x == 0.0f && sample.right.z == 0.0f)
            continue;
        const float dx = worldX - sample.position.x;
        const float dz = worldZ - sample.position.z;
        const float along = dx * sample.tangent.x + dz * sample.tangent.z;
        const float across = dx * sample.right.x + dz * sample.right.z;
        // Distance along the road counts a tenth as much as distance across it, both squared. A
        // sample 10 m straight behind the cell scores 10 and beats one 4 m to its side, which
        // scores 16. On a tie the earlier sample stays.
        const float score = 0.1f * along * along + across * across;
        if (winner == nullptr || score < best)
        {
            winner = &sample;
            best = score;
            winnerAcross = across;
        }
    }
    if (winner == nullptr)
        return 0.0f;

    const float half = winner->width / 2.0f;
    const float bedTop = winner->position.y + edgeHeight;
    // 1.2 is where the shoulder fade below reaches 0.
    if (std::abs(winnerAcross) > 1.2f * half)
    {
        influence = 0.0f;
        return bedTop;
    }
    // Maps -half..half to 0..1: for a 100 m bed, 25 m right of the centre gives 75 / 100 = 0.75.
    // On the shoulders it is held at 0 or 1, so they carry the height of the profile's edge.
    profileT = engine::Mathf::Clamp01((winnerAcross + half) / (2.0f * half));
    const float g = std::abs(winnerAcross) / half;
    // Full influence across the bed, then a fade over an extra fifth of the half-width: at g = 1.1
    // it is 1 - 5 * 0.1 = 0.5.
    influence = g <= 1.0f ? 1.0f : engine::Mathf::Clamp01(1.0f - 5.0f * (g - 1.0f));
    // At the centre of a curve worth -1 there, with depth factor 2 and profileDepth 5, the bed
    // lies 10 m below bedTop.
    return bedTop + profileCurve.Evaluate(profileT) * winner->depthMultiplier * profileDepth;
}

void TerrainSpline::ApplyToTerrain(engine::Terrain& terrain, const std::vector<SplineSample>& samples,
                                   const std::vector<SplineModifier*>& modifiers) const
{
    const int r = terrain.HeightmapResolution();
    const engine::Vector3 origin = terrain.GetPosition();
    const engine::Vector3 size = terrain.size;
    std::vector<float> heights = terrain.GetHeights();
    const float last = static_cast<float>(r - 1);
    for (int i = 0; i < r; ++i)
    {
        // Dividing by r - 1 puts the last row on the far edge: with 513 cells over 1000 m, row 256
        // is at 500 m.
        const float z = origin.z + size.z * static_cast<float>(i) / last;
        for (int j = 0; j < r; ++j)
        {
            const float x = origin.x + size.x * static_cast<float>(j) / last;
            float influence = 0.0f;
            float profileT = 0.0f;
            const float height = GetSplineHeightAt(x, z, samples, influence, profileT);
            if (influence > kMinInfluence)
            {
                float& cell = heights[static_cast<std::size_t>(i) * static_cast<std::size_t>(r) +
                                      static_cast<std::size_t>(j)];
                // The bed height becomes a fraction of the height range, held to 0..1, so a bed
                // below the terrain's base bottoms out at 0. On the shoulders the influence mixes
                // it with the old ground: at 0.5 the cell ends halfway between.
                cell = cell + engine::Mathf::Clamp01(influence) *
                                  (engine::Mathf::Clamp01((height - origin.y) / size.y) - cell);
            }
        }
    }
    // Stamps work on the buffer after the bed is in it, so they shape the carved ground, and one
    // heightmap write covers both. Null and disabled ones are skipped.
    for (const SplineModifier* stamp : modifiers)
        if (stamp != nullptr && stamp->Enabled())
            stamp->ApplyToHeightmap(heights, terrain);
    terrain.SetHeights(0, 0, r, r, heights);
    if (enablePainting && !textureZones.empty())
        PaintTerrain(terrain, samples);
}

// Depends on the samples and on x and z, not on the terrain's heights, which is why it can run
// after carving or alone.
void TerrainSpline::PaintTerrain(engine::Terrain& terrain, const std::vector<SplineSample>& samples) const
{
    const int w = terrain.AlphamapWidth();
    const int h = terrain.AlphamapHeight();
    const int layers = terrain.AlphamapLayers();
    const engine::Vector3 origin = terrain.GetPosition();
    const engine::Vector3 size = terrain.size;
    std::vector<float> weights = terrain.GetAlphamaps();
    for (int i = 0; i < h; ++i)
    {
        const float z = origin.z + size.z * static_cast<float>(i) / static_cast<float>(h - 1);
        for (int j = 0; j < w; ++j)
        {
            const float x = origin.x + size.x * static_cast<float>(j) / static_cast<float>(w - 1);
            float influence = 0.0f;
            float profileT = 0.0f;
            // The returned height is not needed; only the influence and the place across the
            // profile are.
            GetSplineHeightAt(x, z, samples, influence, profileT);
            if (influence < kMinPaintInfluence)
                continue;
            float* cell = &weights[(static_cast<std::size_t>(i) * static_cast<std::size_t>(w) +
                                    static_cast<std::size_t>(j)) *
                                   static_cast<std::size_t>(layers)];
            for (const TextureZone& zone : textureZones)
            {
                // A band whose layer this terrain lacks is skipped without stopping the others, as
                // terrains may differ in their layer counts. Both ends of a band belong to it.
                if (zone.textureIndex < 0 || zone.textureIndex >= layers || profileT < zone.startPosition ||
                    profileT > zone.endPosition)
                    continue;
                // Distance to the nearer border, in profile units. For a band 0.4..0.6 with
                // softness 0.05, profileT = 0.42 is 0.02 inside, so the fade is 0.02 / 0.05 = 0.4.
                const float edge = std::min(profileT - zone.startPosition, zone.endPosition - profileT);
                float fade = 1.0f;
                if (zone.edgeSoftness > 0.0f && edge < zone.edgeSoftness)
                {
                    fade = edge / zone.edgeSoftness;
                    if (fade <= kMinBandFade)
                        continue;
                }
                // Bands are applied in list order to the same weights, so where two overlap the
                // later one works on the earlier one's result.
                Splat::PaintLayer(cell, layers, zone.textureIndex, influence * fade * zone.strength);
            }
        }
    }
    terrain.SetAlphamaps(0, 0, w, h, weights);
}

void TerrainSpline::ApplySpline()
{
    RefreshPoints();
    if (points.size() < 2)
    {
        engine::Log::Error("Нужно минимум 2 точки!");
        return;
    }
    // A hand-made list is kept only when autoFindTerrains is off and the list is not empty.
    if (autoFindTerrains || terrains.empty())
        FindTerrains();
    const std::vector<engine::Terrain*> targets = UsableTerrains();
    if (targets.empty())
    {
        engine::Log::Error("Террейны не найдены!");
        return;
    }
    // Every terrain is checked before the first is changed, so one with an unusable size stops the
    // command with nothing half carved.
    for (engine::Terrain* terrain : targets)
    {
        if (!SizeUsable(*terrain))
        {
            // Cells are placed by dividing by the size; a flat or empty extent has no cells to carve.
            engine::Log::Error("Террейн \"{0}\": размер ({1}, {2}, {3}) должен быть больше нуля",
                               terrain->GetGameObject().Name(), terrain->size.x, terrain->size.y,
                               terrain->size.z);
            return;
        }
    }
    const std::vector<SplineModifier*> stamps = GetGameObject().GetComponentsInChildren<SplineModifier>();
    // Built once and shared, so neighbouring terrains compute the same bed height at a common
    // border position.
    const std::vector<SplineSample> samples = BuildSplineSamples();
    for (engine::Terrain* terrain : targets)
        ApplyToTerrain(*terrain, samples, stamps);
    engine::Log::Info("Сплайн применён к {0} террейнам", targets.size());
}

// Returns without a message when there are too few points or painting is off. A terrain with an
// unusable size is passed over here, while ApplySpline stops at it.
void TerrainSpline::PaintOnly()
{
    RefreshPoints();
    if (points.size() <= 1 || !enablePainting)
        return;
    // Calls CollectTerrains directly, as the points were refreshed just above and no count is to
    // be logged.
    if (autoFindTerrains || terrains.empty())
        CollectTerrains(false);
    const std::vector<SplineSample> samples = BuildSplineSamples();
    for (engine::Terrain* terrain : UsableTerrains())
        if (SizeUsable(*terrain))
            PaintTerrain(*terrain, samples);
}

}  // namespace levels::RoadBuilder::terrain
