// Frame loop overhead: one frame of 1/120 s over N components whose callbacks do nothing.
#include <benchmark/benchmark.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace
{

class Empty : public engine::Component
{
protected:
    void OnUpdate() override {}
    void OnLateUpdate() override {}
    void OnPhysicsStep() override {}
};

// components / perObject objects, each with perObject components.
void BuildWorld(int components, int perObject)
{
    engine::Runtime::Shutdown();
    for (int i = 0; i < components / perObject; ++i)
    {
        engine::GameObject* o = engine::GameObject::Create("Object");
        for (int j = 0; j < perObject; ++j)
            o->AddComponent<Empty>();
    }
    engine::Runtime::Frame(1.0f / 120.0f);  // runs the starts
}

void BM_FrameLoop(benchmark::State& state)
{
    BuildWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        engine::Runtime::Frame(1.0f / 120.0f);  // a physics step in about every other frame
    state.counters["components"] = static_cast<double>(state.range(0));
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_FrameLoop)
    ->Args({0, 1})
    ->Args({1000, 1})
    ->Args({1000, 10})
    ->Args({10000, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
