// Frame loop overhead: one frame of 1/120 s over N components whose callbacks do nothing, or that have none
// (most of a real scene: renderers, colliders, data holders).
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

class NoHandlers : public engine::Component
{
};

// components / perObject objects, each with perObject components (with empty handlers or none).
void BuildWorld(int components, int perObject, bool handlers)
{
    engine::Runtime::Shutdown();
    for (int i = 0; i < components / perObject; ++i)
    {
        engine::GameObject* o = engine::GameObject::Create("Object");
        for (int j = 0; j < perObject; ++j)
            if (handlers)
                o->AddComponent<Empty>();
            else
                o->AddComponent<NoHandlers>();
    }
    engine::Runtime::Frame(1.0f / 120.0f);  // runs the starts
}

void BM_FrameLoop(benchmark::State& state)
{
    BuildWorld(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0);
    for (auto _ : state)
        engine::Runtime::Frame(1.0f / 120.0f);  // a physics step in about every other frame
    state.counters["components"] = static_cast<double>(state.range(0));
    engine::Runtime::Shutdown();
}
BENCHMARK(BM_FrameLoop)
    ->ArgNames({"components", "perObject", "handlers"})
    ->Args({0, 1, 1})
    ->Args({1000, 1, 1})
    ->Args({1000, 10, 1})
    ->Args({10000, 1, 1})
    ->Args({1000, 1, 0})
    ->Args({10000, 1, 0})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
