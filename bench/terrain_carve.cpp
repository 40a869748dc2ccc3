// Terrain carving: a 3 km spline laid into one terrain, heightmap 513 x 513 or 1025 x 1025, alphamap
// 512 x 512 with three layers and two bands. Every cell is scored against every sample, so the time
// grows with the cell count (about 4 x from 513 to 1025).
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/terrain/Terrain.h"
#include "levels/terrain/SplinePoint.h"
#include "levels/terrain/TerrainSpline.h"

namespace
{

using levels::RoadBuilder::terrain::TerrainSpline;

void CarveThreeKilometres(benchmark::State& state)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(false);
    const int resolution = static_cast<int>(state.range(0));

    engine::GameObject* ground = engine::GameObject::Create("Terrain");
    ground->GetTransform().SetPosition(engine::Vector3(-300, -50, -50));
    auto* terrain = ground->AddComponent<engine::Terrain>();
    terrain->size = engine::Vector3(600, 200, 3100);
    terrain->SetHeightmapResolution(resolution);
    terrain->SetAlphamapResolution(512);
    terrain->SetLayers({{"Grass", "", {}}, {"Dirt", "", {}}, {"DryGrass", "", {}}});

    engine::GameObject* root = engine::GameObject::Create("Carver");
    auto* carver = root->AddComponent<TerrainSpline>();
    carver->textureZones = {{0.1f, 0.9f, 2, 0.8f, 0.1f}, {0.33f, 0.67f, 1, 1.0f, 0.04f}};
    // 61 points 50 m apart, winding 40 m to each side and rising and falling 15 m.
    for (int i = 0; i <= 60; ++i)
    {
        const float s = static_cast<float>(i);
        engine::GameObject* point =
            engine::GameObject::Create("Point_" + std::to_string(i), &root->GetTransform());
        point->GetTransform().SetPosition(
            engine::Vector3(40.0f * std::sin(s * 0.3f), 15.0f * std::sin(s * 0.17f), 50.0f * s));
    }
    for (auto _ : state)
    {
        carver->ApplySpline();
    }
    state.counters["cells"] = static_cast<double>(resolution) * resolution;
    state.counters["samples"] = static_cast<double>(carver->BuildSplineSamples().size());
    engine::Runtime::Shutdown();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(CarveThreeKilometres)->Arg(513)->Arg(1025)->Unit(benchmark::kMillisecond);

}  // namespace
