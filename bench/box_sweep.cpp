// A car's ground probe: a thin box swept 0.8 m down onto a 1 m grid mesh, flat and hilly, with the sweep's
// nearest-first triangle order or trying every triangle as Bullet alone does; and the bare cost of handing
// a batch of empty pieces to the worker pool, which sharing a sweep's triangle casts out would pay on top.
#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>

#include "bench/GridMesh.h"
#include "engine/base/WorkerPool.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/WorldQueries.h"
#include "engine/physics/WorldState.h"

namespace
{

using namespace engine;

constexpr int kCells = 64;
constexpr float kReach = 0.8f;  // m
const Vector3 kHalf(0.6f, 0.01f, 1.1f);

MeshPtr Ground(bool hilly)
{
    return benchsupport::GridMesh("ground", kCells, kCells,
                                  [hilly](float x, float z)
                                  { return hilly ? 0.5f * std::sin(0.6f * x) * std::cos(0.45f * z) : 0.0f; });
}

// state.range(0): 1 flat, 0 hilly; state.range(1): 1 tries every triangle.
void BM_BoxSweep(benchmark::State& state)
{
    Runtime::Shutdown();
    GameObject::Create("ground")->AddComponent<MeshCollider>()->SetSharedMesh(Ground(state.range(0) == 0));
    WorldState& world = PhysicsWorld::Instance().State();
    const btBoxShape box(ToBullet(kHalf));
    WorldQueries::Filter filter;
    filter.plainMeshSweep = state.range(1) == 1;
    const btVector3 down(0, -1, 0);
    int step = 0;
    int64_t hits = 0;
    for (auto _ : state)
    {
        // Along a diagonal, turning, so that the box lies across the grid in ever changing ways.
        const float s = 8.0f + static_cast<float>(step % 400) * 0.12f;
        const Quaternion turn = Quaternion::Euler(0.0f, static_cast<float>(step % 360), 0.0f);
        const btTransform start = MakeTransform(Vector3(s, 0.7f, s), turn);
        RaycastHit hit;
        hits += WorldQueries::ShapeCast(world, box, start, down, kReach, filter, hit) ? 1 : 0;
        ++step;
    }
    benchmark::DoNotOptimize(hits);
    Runtime::Shutdown();
}
BENCHMARK(BM_BoxSweep)
    ->ArgNames({"flat", "plain"})
    ->ArgsProduct({{1, 0}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);

// state.range(0): pieces; state.range(1): microseconds the calling thread works between batches, off the
// clock, as a frame's other work parts one probe sweep from the next (the helpers are asleep by then).
void BM_PoolHandOff(benchmark::State& state)
{
    const std::function<void(size_t)> nothing = [](size_t) {
    };
    const auto gap = std::chrono::microseconds(state.range(1));
    for (auto _ : state)
    {
        if (gap.count() > 0)
        {
            state.PauseTiming();
            const auto until = std::chrono::steady_clock::now() + gap;
            while (std::chrono::steady_clock::now() < until)
            {
            }
            state.ResumeTiming();
        }
        WorkerPool::ParallelFor(static_cast<size_t>(state.range(0)), nothing);
    }
}
BENCHMARK(BM_PoolHandOff)
    ->ArgNames({"pieces", "gap_us"})
    ->ArgsProduct({{2, 4}, {0, 200}})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
