// Composite formatter throughput on the labels a frame typically refreshes.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/base/TextFormat.h"

namespace
{

// Adding 0.25 in each pass hands the formatter a new number every time, so no pass can reuse the
// text of the last one.
void BestDistanceLabel(benchmark::State& state)
{
    float distance = 1234.56f;
    for (auto _ : state)
    {
        std::string text = engine::TextFormat::Format("Best: {0:F0}m", distance);
        // The string is not read again, so without this the compiler could drop the formatting
        // that is being timed.
        benchmark::DoNotOptimize(text);
        distance += 0.25f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BestDistanceLabel);

void AlignedSpeedLabel(benchmark::State& state)
{
    float speed = 88.4f;
    for (auto _ : state)
    {
        // The 6 after the comma is a minimum field width, so this case adds padding to the cost of
        // converting the number.
        std::string text = engine::TextFormat::Format("{0,6:F0}", speed);
        benchmark::DoNotOptimize(text);
        speed += 0.5f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(AlignedSpeedLabel);

void MixedLabel(benchmark::State& state)
{
    const std::string name = "Coins";
    int count = 17;
    double ratio = 2.25;
    for (auto _ : state)
    {
        // Placeholders pick arguments by position: {1:F1} takes ratio and {2} takes count. A new
        // string is made in every pass, which is what the reused-buffer case below leaves out.
        std::string text = engine::TextFormat::Format("{0} {1:F1} {2}", name, ratio, count);
        benchmark::DoNotOptimize(text);
        ++count;
        ratio += 0.1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MixedLabel);

// A label that keeps its buffer across frames: no allocation at all.
void MixedLabelReusedBuffer(benchmark::State& state)
{
    const std::string name = "Coins";
    int count = 17;
    double ratio = 2.25;
    std::string text;
    for (auto _ : state)
    {
        text.clear();
        // Built anew in each pass because ratio and count change; the order must match the
        // placeholders.
        const engine::FormatArg args[] = {name, ratio, count};
        engine::TextFormat::FormatTo(text, "{0} {1:F1} {2}", args);
        benchmark::DoNotOptimize(text);
        ++count;
        ratio += 0.1;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(MixedLabelReusedBuffer);

void ShortestFloatDefault(benchmark::State& state)
{
    float value = 4.99f;
    for (auto _ : state)
    {
        std::string text = engine::TextFormat::Format("x{0}", value);
        benchmark::DoNotOptimize(text);
        value += 0.01f;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ShortestFloatDefault);

}  // namespace
