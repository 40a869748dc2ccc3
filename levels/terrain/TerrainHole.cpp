/*
 * Adds one dip or bump to a terrain's heightmap when the Apply command runs. Apply turns the
 * object's world position and the size in metres into a block of height cells clipped to the map,
 * reads that block, adds a share of the height that shrinks from the centre outwards, and writes
 * the block back once. Cells hold fractions of the terrain's height range, so metres are divided
 * by size.y first. A second run adds to what the first one left.
 */
#include "levels/terrain/TerrainHole.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/terrain/Terrain.h"

namespace levels::RoadBuilder::terrain
{

void TerrainHole::Reflect(engine::TypeBuilder<TerrainHole>& t)
{
    using H = TerrainHole;
    t.Base<engine::Component>();
    t.Field("terrain", &H::terrain);
    t.Field("sizeX", &H::sizeX).Tooltip("width (m)");
    t.Field("sizeZ", &H::sizeZ).Tooltip("length (m)");
    t.Field("height", &H::height).Tooltip("at the centre (m): negative = pit, positive = hill");
    t.Field("falloff", &H::falloff).Range(0.0, 1.0);
    t.Field("strength", &H::strength).Range(0.0, 1.0).Tooltip("share of the height applied");
    t.Field("circular", &H::circular);
    t.Command("Apply", &H::Apply);
}

void TerrainHole::Apply()
{
    engine::Terrain* target = terrain ? terrain.Get() : engine::Terrain::ActiveTerrain();
    if (target == nullptr)
    {
        engine::Log::Error("Террейн не найден!");
        return;
    }
    // A zero size would divide 0 by 0 on the centre row or column.
    if (!(sizeX > 0.0f) || !(sizeZ > 0.0f))
    {
        engine::Log::Error("Размер ямы должен быть больше нуля: {0}x{1}", sizeX, sizeZ);
        return;
    }
    const int r = target->HeightmapResolution();
    const engine::Vector3 origin = target->GetPosition();
    const engine::Vector3& size = target->size;
    const engine::Vector3 centre = GetTransform().Position();
    const float cells = static_cast<float>(r);
    // The centre cell may lie outside the map; only the box around it is clipped. With 513 cells
    // over 1000 m, an object 500 m from the origin gives 500 / 1000 * 512 = 256.
    const int cx = static_cast<int>(std::nearbyint((centre.x - origin.x) / size.x * (cells - 1.0f)));
    const int cz = static_cast<int>(std::nearbyint((centre.z - origin.z) / size.z * (cells - 1.0f)));
    // Half extents in cells, by integer division: 10 m of 1000 m on 513 cells is 5.13, rounded up
    // to 6, so 3 cells either side of the centre.
    const int hx = static_cast<int>(std::ceil(sizeX / size.x * cells)) / 2;
    const int hz = static_cast<int>(std::ceil(sizeZ / size.z * cells)) / 2;
    const int x0 = std::max(0, cx - hx);
    const int x1 = std::min(r - 1, cx + hx);
    const int z0 = std::max(0, cz - hz);
    const int z1 = std::min(r - 1, cz + hz);
    // A box wholly off the terrain clips to an empty range, such as 597..512, and must stop before
    // the block is sized from it.
    if (x0 > x1 || z0 > z1)
        return;
    const int w = x1 - x0 + 1;
    const int h = z1 - z0 + 1;
    std::vector<float> block = target->GetHeights(x0, z0, w, h);
    const float halfX = sizeX / 2.0f;
    const float halfZ = sizeZ / 2.0f;
    const float shift = height / size.y * strength;
    const float blend = engine::Mathf::Clamp01(falloff);
    for (int row = z0; row <= z1; ++row)
    {
        for (int column = x0; column <= x1; ++column)
        {
            const float dx = size.x / cells * static_cast<float>(column - cx);
            const float dz = size.z / cells * static_cast<float>(row - cz);
            const float a = circular ? std::sqrt((dx / halfX) * (dx / halfX) + (dz / halfZ) * (dz / halfZ))
                                     : std::max(std::abs(dx) / halfX, std::abs(dz) / halfZ);
            if (a > 1.0f)
                continue;
            // Smoothstep of the distance, which feeds the cosine bell. At a = 0.25, u is 0.156 and
            // the bell 0.941 against a cone of 0.75; falloff 0.3 gives 0.75 + 0.191 * 0.3 = 0.807.
            // Both shapes are 1 at the centre and 0 at a = 1, so the rim meets the ground without
            // a step.
            const float u = a * a * (3.0f - 2.0f * a);
            const float cone = 1.0f - a;
            const float p = cone + ((1.0f + std::cos(std::numbers::pi_v<float> * u)) / 2.0f - cone) * blend;
            float& cell = block[static_cast<std::size_t>(row - z0) * static_cast<std::size_t>(w) +
                                static_cast<std::size_t>(column - x0)];
            cell = engine::Mathf::Clamp01(cell + shift * p);
        }
    }
    target->SetHeights(x0, z0, w, h, block);
    engine::Log::Info("{0} создан! Размер: {1}x{2}, Высота: {3}", height < 0.0f ? "Яма" : "Холм", sizeX,
                      sizeZ, height);
}

}  // namespace levels::RoadBuilder::terrain
