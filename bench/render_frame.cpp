// One frame of the render fixture at 1280 x 720 offscreen: 200 UI widgets, 2,000 particles, 500 small
// meshes and a 200,000-triangle mesh. The frame's logic (update) and its drawing (render, waited for) are
// timed apart; the render is also timed without the big mesh (argument 0) to show what the triangles cost,
// and with nothing in the scene at all: what the driver itself costs per frame (clear, read back nothing).
// `--benchmark_filter=BM_EmptyFrame` under /usr/bin/time gives the driver's own memory too: the fixture
// is only built for the cases that need it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "tests/engine/render/FixtureScene.h"

namespace
{

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

struct Stage
{
    std::unique_ptr<engine::Window> window;
    std::unique_ptr<engine::Renderer> renderer;
    std::string error;
    engine::GameObject* ground = nullptr;    // kept: Find skips it while a case has it hidden
    std::vector<engine::GameObject*> roots;  // the fixture's top objects, empty until it is built
};

// The context, once for every benchmark; nullptr renderer when this machine has no offscreen GL context.
Stage& GetContext()
{
    static Stage stage = []
    {
        Stage s;
        engine::Runtime::Shutdown();
        engine::Input::Reset();
        engine::Window::Settings settings;
        settings.width = 1;  // the renderer draws into its own image; the surface only carries the context
        settings.height = 1;
        settings.offscreen = true;
        s.window = engine::Window::Create(settings, s.error);
        if (s.window)
            s.renderer = engine::Renderer::Create(s.error);
        return s;
    }();
    return stage;
}

// The context with the fixture scene in it, built on first use and shown whole.
Stage& GetStage()
{
    Stage& stage = GetContext();
    if (stage.roots.empty())
    {
        rendertest::FixtureOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.extraWidgets = 192;  // with the fixture's own 8 UI graphics: 200
        options.extraParticles = 2000;
        options.gridTriangles = 200000;
        options.extraMeshes = 500;  // a level's worth of small props, each its own draw
        rendertest::BuildFixtureScene(options);
        engine::Runtime::RunFrames(2, 1.0f / 120.0f);  // starts, the bursts
        stage.ground = engine::GameObject::Find("Ground");
        for (engine::Transform* t : engine::GameObject::FindAll<engine::Transform>(true))
            if (!t->Parent())
                stage.roots.push_back(&t->GetGameObject());
    }
    for (engine::GameObject* root : stage.roots)
        root->SetActive(true);
    return stage;
}

double Median(std::vector<double> samples)
{
    if (samples.empty())
        return 0.0;
    std::sort(samples.begin(), samples.end());
    return samples[samples.size() / 2];
}

void BM_FrameUpdate(benchmark::State& state)
{
    GetStage();
    std::vector<double> samples;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        engine::Runtime::Frame(1.0f / 120.0f);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = Median(samples);
}
BENCHMARK(BM_FrameUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(600);

void BM_FrameRender(benchmark::State& state)
{
    Stage& stage = GetStage();
    if (!stage.renderer)
    {
        state.SkipWithError(("no offscreen OpenGL 3.3 context: " + stage.error).c_str());
        return;
    }
    stage.ground->SetActive(state.range(0) != 0);
    std::vector<double> samples;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        stage.renderer->Render(kWidth, kHeight);
        stage.renderer->Finish();  // the software rasteriser works behind the calls: wait for the pixels
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
    }
    const engine::Renderer::Stats& stats = stage.renderer->LastStats();
    state.counters["median_ms"] = Median(samples);
    state.counters["triangles"] = static_cast<double>(stats.triangles);
    state.counters["particles"] = stats.particles;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["culled_pieces"] = stats.culledChunks;
    state.counters["sent_bytes"] = static_cast<double>(stats.streamBytes);
}
BENCHMARK(BM_FrameRender)
    ->ArgName("bigMesh")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace

namespace
{

void BM_EmptyFrame(benchmark::State& state)
{
    Stage& stage = GetContext();
    if (!stage.renderer)
    {
        state.SkipWithError(("no offscreen OpenGL 3.3 context: " + stage.error).c_str());
        return;
    }
    for (engine::GameObject* root : stage.roots)
        root->SetActive(false);  // no camera, no canvas: the sky's clear alone
    std::vector<double> samples;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        stage.renderer->Render(kWidth, kHeight);
        stage.renderer->Finish();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        samples.push_back(seconds * 1000.0);
    }
    state.counters["median_ms"] = Median(samples);
    state.counters["draw_calls"] = stage.renderer->LastStats().drawCalls;
}
BENCHMARK(BM_EmptyFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(120);

}  // namespace
