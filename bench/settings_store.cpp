// Set + Save of one key on a file-backed settings store: the cost of "saved at once".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/SettingsStore.h"
#include "tests/support/TestPaths.h"

namespace
{

// A store holding what a played-in game has, so the table is not trivially small.
std::unique_ptr<engine::SettingsStore> OpenFilledStore(const std::filesystem::path& dir)
{
    auto store = engine::SettingsStore::Open(dir / "settings.db");
    for (int i = 0; i < 200; ++i)
    {
        store->SetInt("Key" + std::to_string(i), i);
        store->SetString("Text" + std::to_string(i), std::string(40, 'x'));
    }
    store->Save();
    return store;
}

// Reports the per-save median and 99th percentile besides the mean, since checkpoints make a tail.
template <typename Write>
void RunSetSave(benchmark::State& state, Write write)
{
    const auto dir = testsupport::MakeTempDir("bench-settings-store");
    auto store = OpenFilledStore(dir);
    std::vector<double> micros;
    micros.reserve(1 << 20);
    int value = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        write(*store, ++value);
        if (!store->Save())
        {
            state.SkipWithError("save failed");
            break;
        }
        micros.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (!micros.empty())
    {
        std::sort(micros.begin(), micros.end());
        state.counters["p50_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    }
    store.reset();
    std::filesystem::remove_all(dir);
}

void BM_SetIntSave(benchmark::State& state)
{
    RunSetSave(state, [](engine::SettingsStore& store, int value) { store.SetInt("Coins", value); });
}

// The mission record is a JSON text of about a kilobyte, saved as often as every physics step.
void BM_SetRecordSave(benchmark::State& state)
{
    const std::string record(1000, 'r');
    RunSetSave(state, [&record](engine::SettingsStore& store, int value)
               { store.SetString("MISSIONS_STATE", record + std::to_string(value)); });
}

}  // namespace

// Repetitions come from --benchmark_repetitions (5 gives a steadier mean).
BENCHMARK(BM_SetIntSave);
BENCHMARK(BM_SetRecordSave);
