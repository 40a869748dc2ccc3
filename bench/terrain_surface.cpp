// Terrain surface at level load: the shown mesh (normals, tangents) and its collider's tree for a level's
// 257 x 257 heightmap (131,072 triangles), as Terrain::OnEnable builds them in play mode.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/terrain/Terrain.h"

namespace
{

void ShowTerrainSurface(benchmark::State& state)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(true);
    const int resolution = static_cast<int>(state.range(0));

    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->size = engine::Vector3(400, 100, 1400);
    terrain->SetHeightmapResolution(resolution);
    terrain->SetAlphamapResolution(256);
    terrain->SetLayers({{"Grass", "", {}}, {"Dirt", "", {}}, {"DryGrass", "", {}}});
    std::vector<float> heights(static_cast<size_t>(resolution) * static_cast<size_t>(resolution));
    for (size_t i = 0; i < heights.size(); ++i)
        heights[i] = 0.2f + 0.1f * std::sin(0.01f * static_cast<float>(i));
    terrain->SetHeights(0, 0, resolution, resolution, heights);
    float corner = 0.0f;
    for (auto _ : state)
    {
        // A new height each time: the collider would keep its tree for a mesh that differs only in colour.
        corner = corner == 0.0f ? 0.5f : 0.0f;
        terrain->SetHeights(0, 0, 1, 1, {corner});
        terrain->SetEnabled(false);
        terrain->SetEnabled(true);
    }
    state.counters["triangles"] = 2.0 * (resolution - 1) * (resolution - 1);
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(false);
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(ShowTerrainSurface)->Arg(257)->Arg(513)->Unit(benchmark::kMillisecond);

}  // namespace
