/*
 * Stamps a shape into a terrain's heights and, if asked, its texture weights. For each cell in the
 * box around the stamp, GetInfluenceAt turns the position into a strength from 0 to 1, GetHeightAt
 * turns that strength into metres, and the blend mode joins the result to the ground. PaintTexture
 * walks the alphamap in the same way and uses the same influence as paint weight. Heights change
 * in the caller's array, while paint is written straight to the terrain.
 */
#include "levels/terrain/SplineModifier.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/Terrain.h"
#include "levels/terrain/Splat.h"

namespace levels::RoadBuilder::terrain
{

namespace
{

constexpr float kMinInfluence = 0.001f;  // weaker influence leaves a cell alone

// Cells [first, last] of one axis that the stamp's box covers, clamped to the map.
struct CellSpan
{
    int first;
    int last;
};

// The first and last cells lie on the map's edges, hence cells - 1. With 11 cells over 100 m, a
// centre at 55 and a reach of 12 span 4.3 to 6.7, widened to cells 4 to 7. A box off the map
// collapses to one edge cell, which the influence test then judges.
CellSpan SpanOf(float centre, float reach, float origin, float extent, int cells)
{
    const float scale = static_cast<float>(cells - 1);
    const float low = std::floor((centre - reach - origin) / extent * scale);
    const float high = std::ceil((centre + reach - origin) / extent * scale);
    const auto clampCell = [cells](float v)
    {
        // Clamping comes before the cast because converting a float outside int's range is
        // undefined.
        return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(cells - 1)));
    };
    return {clampCell(low), clampCell(high)};
}

}  // namespace

void SplineModifier::Reflect(engine::TypeBuilder<SplineModifier>& t)
{
    using M = SplineModifier;
    t.Base<engine::Component>();
    t.Field("type", &M::type);
    t.Field("shape", &M::shape);
    t.Field("radius", &M::radius);
    t.Field("height", &M::height).Tooltip("height at full influence (m); negative = down");
    t.Field("sizeX", &M::sizeX);
    t.Field("sizeZ", &M::sizeZ);
    t.Field("shapeCurve", &M::shapeCurve).Tooltip("x: 0 centre .. 1 edge, y: height 0..1");
    t.Field("falloff", &M::falloff).Range(0.0, 1.0).Tooltip("outer share of the footprint that fades out");
    t.Field("blendMode", &M::blendMode);
    t.Field("paintTexture", &M::paintTexture);
    t.Field("textureIndex", &M::textureIndex);
    t.Field("textureStrength", &M::textureStrength).Range(0.0, 1.0).Tooltip("weight at full influence");
}

// Takes the largest size whatever the shape, so a circle of radius 10 with sizeX 30 scans 30 m;
// the influence test drops the surplus cells.
float SplineModifier::Reach() const
{
    return std::max({radius, sizeX, sizeZ});
}

// Reduces each shape to a, which is 0 at the centre and 1 at the edge, so one falloff rule serves
// them all. Rotation is read only for Line; the other shapes stay aligned with the world axes.
float SplineModifier::GetInfluenceAt(float worldX, float worldZ) const
{
    const engine::Vector3 centre = GetTransform().Position();
    const float dx = worldX - centre.x;
    const float dz = worldZ - centre.z;
    // A zero size would divide 0 by 0 on the stamp's own row or column, and NaN passes every test below.
    float a = 0.0f;
    switch (shape)
    {
        case ModifierShape::Circular:
            if (radius <= 0.0f)
                return 0.0f;
            a = std::sqrt(dx * dx + dz * dz) / radius;
            break;
        case ModifierShape::Square:
            if (radius <= 0.0f)
                return 0.0f;
            a = std::max(std::abs(dx), std::abs(dz)) / radius;
            break;
        case ModifierShape::Ellipse:
        {
            if (sizeX <= 0.0f || sizeZ <= 0.0f)
                return 0.0f;
            // The sizes act as half axes here: sizeX = 10 reaches 10 m to either side.
            const float ex = dx / sizeX;
            const float ez = dz / sizeZ;
            a = std::sqrt(ex * ex + ez * ez);
            break;
        }
        case ModifierShape::Line:
        {
            if (radius <= 0.0f || sizeX <= 0.0f)
                return 0.0f;
            const engine::Vector3 right = GetTransform().Right();
            const engine::Vector3 forward = GetTransform().Forward();
            // Here sizeX is the full width, so 6 allows 3 m to either side. The sides cut off
            // sharply, because falloff works only along the forward axis, which extends radius
            // metres both ways.
            if (std::abs(dx * right.x + dz * right.z) > sizeX / 2.0f)
                return 0.0f;
            a = std::abs(dx * forward.x + dz * forward.z) / radius;
            break;
        }
        default:
            return 0.0f;
    }
    if (a > 1.0f)
        return 0.0f;
    // With falloff 0.3 the fade starts at a = 0.7, and a = 0.85 gives 0.5. Zero falloff skips the
    // division and keeps full influence up to the edge.
    if (falloff > 0.0f && a > 1.0f - falloff)
        return 1.0f - (a - (1.0f - falloff)) / falloff;
    return 1.0f;
}

float SplineModifier::GetHeightAt(float influence) const
{
    // The curve runs from centre to edge, the opposite way to influence, so full influence reads
    // it at 0.
    const float c = shapeCurve.Evaluate(1.0f - influence);
    switch (type)
    {
        case ModifierType::Hill:
        case ModifierType::Custom:
            return c * height;
        case ModifierType::Pit:
            return c * -std::abs(height);
        case ModifierType::Bump:
            return std::sqrt(c) * height;
        case ModifierType::Ramp:
            return influence * height;
        case ModifierType::Wave:
            // Peaks at influence 0.5 and returns to about zero at 1, so the wave rises in the
            // falloff band and leaves the full-influence core almost flat.
            return std::sin(std::numbers::pi_v<float> * influence) * height;
    }
    // Reached only when type holds a number outside the enum.
    return 0.0f;
}

// Expects resolution * resolution heights, row by row along z, each a 0 to 1 share of the
// terrain's height.
void SplineModifier::ApplyToHeightmap(std::vector<float>& heights, engine::Terrain& terrain) const
{
    const int r = terrain.HeightmapResolution();
    const engine::Vector3 origin = terrain.GetPosition();
    const engine::Vector3 size = terrain.size;
    const engine::Vector3 centre = GetTransform().Position();
    const float reach = Reach();
    const CellSpan rows = SpanOf(centre.z, reach, origin.z, size.z, r);
    const CellSpan columns = SpanOf(centre.x, reach, origin.x, size.x, r);
    const float last = static_cast<float>(r - 1);
    for (int i = rows.first; i <= rows.last; ++i)
    {
        const float z = origin.z + size.z * static_cast<float>(i) / last;
        for (int j = columns.first; j <= columns.last; ++j)
        {
            const float x = origin.x + size.x * static_cast<float>(j) / last;
            const float influence = GetInfluenceAt(x, z);
            if (influence <= kMinInfluence)
                continue;
            const float stampHeight = GetHeightAt(influence);
            const float h = stampHeight / size.y;
            float& v = heights[static_cast<std::size_t>(i) * static_cast<std::size_t>(r) +
                               static_cast<std::size_t>(j)];
            float result = v;
            switch (blendMode)
            {
                case BlendMode::Add:
                    // Influence weighs a height that may already depend on it: a 10 m Ramp at
                    // influence 0.5 gives 5 m, of which 2.5 m is added.
                    result = v + influence * h;
                    break;
                case BlendMode::Subtract:
                    result = v - influence * h;
                    break;
                case BlendMode::Set:
                    // The target is a world height made relative to the terrain: a stamp at y = 20
                    // with 5 m of height, on a 100 m terrain based at 0, aims for 0.25, so ground
                    // at 0.15 moves to 0.2 at influence 0.5.
                    result = v + engine::Mathf::Clamp01(influence) *
                                     ((centre.y + stampHeight - origin.y) / size.y - v);
                    break;
                case BlendMode::Max:
                    // Adds the stamp's height without weighing it by influence again; a negative
                    // height leaves the ground as it is. Min mirrors this for positive heights.
                    result = std::max(v, v + h);
                    break;
                case BlendMode::Min:
                    result = std::min(v, v + h);
                    break;
            }
            v = std::clamp(result, 0.0f, 1.0f);
        }
    }
    if (paintTexture)
        PaintTexture(terrain);
}

void SplineModifier::PaintTexture(engine::Terrain& terrain) const
{
    const int layers = terrain.AlphamapLayers();
    // An index without a matching layer paints nothing, and the heights already stamped stay.
    if (textureIndex < 0 || textureIndex >= layers)
        return;
    const int w = terrain.AlphamapWidth();
    const int h = terrain.AlphamapHeight();
    std::vector<float> weights = terrain.GetAlphamaps();
    const engine::Vector3 origin = terrain.GetPosition();
    const engine::Vector3 size = terrain.size;
    const engine::Vector3 centre = GetTransform().Position();
    const float reach = Reach();
    const CellSpan rows = SpanOf(centre.z, reach, origin.z, size.z, h);
    const CellSpan columns = SpanOf(centre.x, reach, origin.x, size.x, w);
    for (int i = rows.first; i <= rows.last; ++i)
    {
        const float z = origin.z + size.z * static_cast<float>(i) / static_cast<float>(h - 1);
        for (int j = columns.first; j <= columns.last; ++j)
        {
            const float x = origin.x + size.x * static_cast<float>(j) / static_cast<float>(w - 1);
            const float influence = GetInfluenceAt(x, z);
            if (influence <= kMinInfluence)
                continue;
            // A cell's layer weights lie side by side: row 2, column 3 of a 512-wide map with 4
            // layers starts at 4108.
            const std::size_t cell =
                (static_cast<std::size_t>(i) * static_cast<std::size_t>(w) + static_cast<std::size_t>(j)) *
                static_cast<std::size_t>(layers);
            // Influence 0.5 at strength 0.5 asks for 0.25. PaintLayer keeps the larger of old and
            // new weight, so painting the same spot again does not build up.
            Splat::PaintLayer(&weights[cell], layers, textureIndex, influence * textureStrength);
        }
    }
    terrain.SetAlphamaps(0, 0, w, h, weights);
}

}  // namespace levels::RoadBuilder::terrain
