// Physics steps of 40 walkers whose kinematic trigger boxes stand in a 28,800-triangle terrain, feet on the
// ground as the game's walkers keep them: the exact overlap test against the library's contact generation
// per triangle, for the same scene. A world is one per process, so the sides take turns in blocks (the
// first to go alternates), each block building its scene anew. Repetitions come from
// --benchmark_repetitions.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "bench/GridMesh.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mesh.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/StillPairAlgorithm.h"

namespace
{

using namespace engine;

constexpr float kStep = 0.02f;
constexpr int kCells = 120;  // 2 x 120 x 120 = 28,800 triangles of 1 m
constexpr int kWalkers = 40;
constexpr float kSpeed = 1.5f;  // walking speed (m/s)
constexpr int kWarmUp = 20;
constexpr int kMeasured = 250;  // steps per block
constexpr int kBlocks = 4;      // per side

float Height(float x, float z)
{
    return 0.4f * std::sin(x * 0.11f) * std::cos(z * 0.07f);
}

MeshPtr Terrain()
{
    return benchsupport::GridMesh("terrain", kCells, kCells, Height);
}

class Scene
{
public:
    explicit Scene(bool overlap)
    {
        Runtime::Shutdown();
        StillPairAlgorithm::SetMeshOverlap(overlap);
        GameObject::Create("terrain")->AddComponent<MeshCollider>()->SetSharedMesh(Terrain());
        for (int i = 0; i < kWalkers; ++i)
        {
            GameObject* walker = GameObject::Create("walker");
            walker->AddComponent<RigidBody>()->SetIsKinematic(true);
            auto* box = walker->AddComponent<BoxCollider>();
            box->SetCenter(Vector3(0.0f, 0.9f, 0.0f));
            box->SetSize(Vector3(0.6f, 1.8f, 0.6f));
            box->SetIsTrigger(true);
            walkers_.push_back(walker);
        }
        Place();
    }
    ~Scene()
    {
        Runtime::Shutdown();
        StillPairAlgorithm::SetMeshOverlap(true);
    }

    void Step()
    {
        ++steps_;
        Place();
        PhysicsWorld::Instance().Simulate(kStep);
    }

private:
    // Each walker goes round its own circle, feet on the ground under its centre.
    void Place()
    {
        const float t = static_cast<float>(steps_) * kStep;
        for (int i = 0; i < kWalkers; ++i)
        {
            const float cx = 10.0f + static_cast<float>(i % 8) * 13.0f;
            const float cz = 10.0f + static_cast<float>(i / 8) * 20.0f;
            const float radius = 4.0f + static_cast<float>(i % 3);
            const float angle = t * kSpeed / radius + static_cast<float>(i);
            const float x = cx + radius * std::cos(angle), z = cz + radius * std::sin(angle);
            walkers_[static_cast<size_t>(i)]->GetTransform().SetPosition(Vector3(x, Height(x, z), z));
        }
    }

    std::vector<GameObject*> walkers_;
    int steps_ = 0;
};

double Median(std::vector<double> samples)
{
    std::nth_element(samples.begin(), samples.begin() + static_cast<long>(samples.size() / 2), samples.end());
    return samples[samples.size() / 2];
}

void BM_TriggersInTerrain(benchmark::State& state)
{
    for (auto _ : state)
    {
        std::vector<double> overlap, library;  // per step (us)
        for (int block = 0; block < 2 * kBlocks; ++block)
        {
            // Blocks go overlap, library, library, overlap, ...
            const bool useOverlap = (block % 4 == 0) || (block % 4 == 3);
            std::vector<double>& samples = useOverlap ? overlap : library;
            Scene scene(useOverlap);
            for (int i = 0; i < kWarmUp; ++i)
                scene.Step();
            for (int i = 0; i < kMeasured; ++i)
            {
                const auto start = std::chrono::steady_clock::now();
                scene.Step();
                samples.push_back(
                    std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
                        .count());
            }
        }
        const double ours = Median(overlap), theirs = Median(library);
        state.counters["overlap_step_us"] = ours;
        state.counters["library_step_us"] = theirs;
        state.counters["step_ratio"] = theirs > 0 ? ours / theirs : 0.0;
    }
}

BENCHMARK(BM_TriggersInTerrain)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
