// The coarse levels of a level's road and terrain, as the renderer builds them at the first drawn frame:
// chunks, levels and the vertex order, on the helper threads and on the calling thread alone. Both sides
// run in every iteration, one after the other, so the machine's load falls on them alike.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/base/Log.h"
#include "engine/base/LogCapture.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/editor/EditorHost.h"
#include "engine/fx/FxTypes.h"
#include "engine/render/MeshChunks.h"
#include "engine/scene/SceneTypes.h"
#include "engine/terrain/Terrain.h"
#include "levels/LevelsTypes.h"
#include "tests/support/TestPaths.h"

namespace
{

size_t BuildLevels(const engine::Mesh& mesh, const std::vector<engine::Vector3>& normals)
{
    std::vector<uint32_t> indices = mesh.triangles;
    std::vector<engine::MeshChunk> chunks = engine::MeshChunks::Build(mesh.vertices, indices);
    engine::MeshChunks::AddLevels(mesh.vertices, normals, mesh.colors, indices, chunks);
    engine::MeshChunks::Renumber(indices, mesh.vertices.size());
    return indices.size();
}

void LevelMeshLevels(benchmark::State& state)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::RegisterSceneTypes();
    engine::RegisterFxTypes();
    levels::RegisterLevelsTypes();
    const char* level = state.range(0) == 0 ? "Level_Desert.json" : "Level_Hills.json";
    const std::filesystem::path content = testsupport::SourceDir() / "content";
    // The game's own types are not registered here: the level's objects that use them are only kept.
    const engine::LogCapture quiet;
    engine::EditorHost host;
    if (!host.Open(content / "scenes" / level, content))
    {
        state.SkipWithError("the level does not open");
        return;
    }
    const engine::MeshPtr meshes[] = {
        host.Find("Track")->GetComponent<engine::MeshFilter>()->SharedMesh(),
        host.Find("Terrain")->GetComponent<engine::Terrain>()->BuildSurfaceMesh()};
    std::vector<engine::Vector3> normals[2];
    for (int k = 0; k < 2; ++k)
        normals[k] = meshes[k]->normals.size() == meshes[k]->vertices.size()
                         ? meshes[k]->normals
                         : engine::Mesh::SmoothNormals(meshes[k]->vertices, meshes[k]->triangles);
    double pooled = 0.0, alone = 0.0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state)
    {
        const auto start = Clock::now();
        for (int k = 0; k < 2; ++k)
            benchmark::DoNotOptimize(BuildLevels(*meshes[k], normals[k]));
        const auto middle = Clock::now();
        // A batch inside a batch runs on its caller alone.
        engine::WorkerPool::ParallelFor(1,
                                        [&](size_t)
                                        {
                                            for (int k = 0; k < 2; ++k)
                                                benchmark::DoNotOptimize(BuildLevels(*meshes[k], normals[k]));
                                        });
        const auto end = Clock::now();
        pooled += std::chrono::duration<double, std::milli>(middle - start).count();
        alone += std::chrono::duration<double, std::milli>(end - middle).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["pooled_ms"] = pooled / n;
    state.counters["one_thread_ms"] = alone / n;
    state.counters["triangles"] =
        static_cast<double>(meshes[0]->triangles.size() / 3 + meshes[1]->triangles.size() / 3);
    engine::Runtime::Shutdown();
}
BENCHMARK(LevelMeshLevels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
