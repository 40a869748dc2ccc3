// The run-time surface layer's frame work: four wheels painting the road mesh and one read-back ray,
// on the shipped level's whole road (about 42,000 vertices) and on a 150 m streaming window. Goal:
// under 0.1 ms per frame. Beside it, the first paint of a road, which copies the mesh and buckets its
// vertices.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/core/MeshFilter.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/MeshCollider.h"
#include "levels/SplineMeshGenerator.h"
#include "levels/SplineMeshPainter.h"
#include "levels/SplineSurfaceDetector.h"
#include "levels/TrackGenerator.h"

namespace
{

using namespace levels::RoadBuilder;

// A fresh world holding one generated road: whole, or a streaming window around point 30.
SplineMeshGenerator* MakeRoad(bool streaming)
{
    engine::Log::SetMinLevel(engine::LogLevel::Warning);
    engine::Runtime::Shutdown();
    engine::Runtime::SetPlaying(false);
    engine::GameObject* object = engine::GameObject::Create("Track");
    auto* road = object->AddComponent<SplineMeshGenerator>();
    auto* track = object->AddComponent<TrackGenerator>();
    track->trackLength = 1300.0f;
    track->seed = 56;
    track->GenerateTrack();
    if (streaming)
        road->GenerateStreamingMesh(road->points[30]->GetTransform().Position());
    return road;
}

void PaintAndDetectOneFrame(benchmark::State& state)
{
    SplineMeshGenerator* road = MakeRoad(state.range(0) != 0);
    engine::GameObject* object = &road->GetGameObject();

    // The car on the road floor (10 m below the points) near point 30, wheels 1.6 m apart, 2.3 m long.
    const engine::Vector3 centre = road->points[30]->GetTransform().Position() + engine::Vector3(0, -9.5f, 0);
    engine::GameObject* car = engine::GameObject::Create("Car");
    car->GetTransform().SetPosition(centre);
    auto* painter = car->AddComponent<SplineMeshPainter>();
    auto* detector = car->AddComponent<SplineSurfaceDetector>();
    std::vector<engine::Vector3> wheels;
    for (float x : {-0.8f, 0.8f})
        for (float z : {-1.15f, 1.15f})
            wheels.push_back(centre + engine::Vector3(x, 0, z));
    for (auto _ : state)
    {
        for (const engine::Vector3& wheel : wheels)
            painter->PaintAt(wheel);
        benchmark::DoNotOptimize(detector->CheckSurface());
    }
    state.counters["vertices"] =
        static_cast<double>(object->GetComponent<engine::MeshFilter>()->SharedMesh()->vertices.size());
    engine::Runtime::Shutdown();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
// 0: the whole road; 1: a streaming window around the car.
BENCHMARK(PaintAndDetectOneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The first paint of a road mesh, the frame that copies it and buckets its vertices (the road given its
// own mesh back before each pass, outside the timing).
void FirstPaintOfARoad(benchmark::State& state)
{
    SplineMeshGenerator* road = MakeRoad(state.range(0) != 0);
    engine::GameObject* object = &road->GetGameObject();
    auto* filter = object->GetComponent<engine::MeshFilter>();
    auto* collider = object->GetComponent<engine::MeshCollider>();
    const engine::MeshPtr source = filter->SharedMesh();
    const engine::Vector3 wheel = road->points[30]->GetTransform().Position() + engine::Vector3(0, -9.5f, 0);
    auto* painter = engine::GameObject::Create("Car")->AddComponent<SplineMeshPainter>();
    for (auto _ : state)
    {
        state.PauseTiming();
        filter->SetSharedMesh(source);
        collider->SetSharedMesh(source);
        state.ResumeTiming();
        painter->PaintAt(wheel);
    }
    state.counters["vertices"] = static_cast<double>(source->vertices.size());
    engine::Runtime::Shutdown();
    engine::Log::SetMinLevel(engine::LogLevel::Info);
}
BENCHMARK(FirstPaintOfARoad)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
