// Road mesh builds: a whole 3 km generated track with its collider, and one play-mode streaming window.
#include <benchmark/benchmark.h>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "levels/SplineMeshGenerator.h"
#include "levels/TrackGenerator.h"

namespace
{

using levels::RoadBuilder::SplineMeshGenerator;
using levels::RoadBuilder::TrackGenerator;

// A 3 km track at the default settings: 151 points, about 93,000 vertices in one build.
SplineMeshGenerator* MakeTrack()
{
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(false);
    engine::GameObject* object = engine::GameObject::Create("Track");
    auto* road = object->AddComponent<SplineMeshGenerator>();
    auto* track = object->AddComponent<TrackGenerator>();
    track->trackLength = 3000.0f;
    track->seed = 56;
    track->GenerateTrack();
    return road;
}

std::size_t VertexCount(const SplineMeshGenerator& road)
{
    return road.GetComponent<engine::MeshFilter>()->SharedMesh()->vertices.size();
}

void WholeTrackMeshAndCollider(benchmark::State& state)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);  // one info line per build would be measured too
    SplineMeshGenerator* road = MakeTrack();
    road->generateCollider = state.range(0) != 0;
    for (auto _ : state)
    {
        road->GenerateMesh();
    }
    state.counters["vertices"] = static_cast<double>(VertexCount(*road));
    engine::Runtime::Shutdown();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
// Argument 1 measures the goal (mesh and collider); 0 the mesh alone, to show where the time goes.
BENCHMARK(WholeTrackMeshAndCollider)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void StreamingWindowRebuild(benchmark::State& state)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    SplineMeshGenerator* road = MakeTrack();
    road->useStreaming = true;
    road->generateCollider = state.range(0) != 0;
    // Alternating between two places along the track so every call rebuilds a full 150 m window.
    const engine::Vector3 targets[2] = {road->points[40]->GetTransform().Position(),
                                        road->points[41]->GetTransform().Position()};
    int next = 0;
    for (auto _ : state)
    {
        road->GenerateStreamingMesh(targets[next]);
        next ^= 1;
    }
    state.counters["vertices"] = static_cast<double>(VertexCount(*road));
    engine::Runtime::Shutdown();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(StreamingWindowRebuild)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
