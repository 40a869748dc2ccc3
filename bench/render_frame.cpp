// One frame of the render fixture at 1280 x 720 offscreen: 200 UI widgets, 2,000 particles and a
// 200,000-triangle mesh. The frame's logic (update) and its drawing (render, waited for) are timed apart;
// the render is also timed without the big mesh (argument 0) to show what the triangles cost.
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
    engine::GameObject* ground = nullptr;  // kept: Find skips it while a case has it hidden
};

// Built once for both benchmarks; nullptr renderer when this machine has no offscreen GL context.
Stage& GetStage()
{
    static Stage stage = []
    {
        Stage s;
        engine::Runtime::Shutdown();
        engine::Input::Reset();
        engine::Window::Settings settings;
        settings.width = kWidth;
        settings.height = kHeight;
        settings.offscreen = true;
        s.window = engine::Window::Create(settings, s.error);
        if (s.window)
            s.renderer = engine::Renderer::Create(s.error);
        rendertest::FixtureOptions options;
        options.width = kWidth;
        options.height = kHeight;
        options.extraWidgets = 192;  // with the fixture's own 8 UI graphics: 200
        options.extraParticles = 2000;
        options.gridTriangles = 200000;
        rendertest::BuildFixtureScene(options);
        engine::Runtime::RunFrames(2, 1.0f / 120.0f);  // starts, the bursts
        s.ground = engine::GameObject::Find("Ground");
        return s;
    }();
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
    GetStage().ground->SetActive(true);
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
}
BENCHMARK(BM_FrameRender)
    ->ArgName("bigMesh")
    ->Arg(1)
    ->Arg(0)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(120);

}  // namespace
