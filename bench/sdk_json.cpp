// The SDK's own JSON reader and writer beside nlohmann::json on the same ~100 KB analytics-like document.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>

#include "sdk/core/utils/JsonUtility.h"

namespace
{

// A batch of analytics events as the SDK writes them: short keys, small ints, floats, flags, names
// with an accent now and then, nested property dictionaries and short lists.
const std::string& Document()
{
    // Built on the first call and kept for the life of the process, so every benchmark here works
    // on the same bytes. The callers fetch it before their loops, which keeps the generation out
    // of the timing.
    static const std::string text = []
    {
        const char* events[] = {"level_start", "level_finish", "ad_show",
                                "ad_closed",   "screen_show",  "purchase"};
        const char* placements[] = {"menu", "finish", "chest", "shop", "caf\xC3\xA9_bonus"};
        std::uint32_t seed = 12345;
        auto next = [&seed]
        {
            // A linear congruential step that relies on unsigned wrap-around, with a fixed seed so
            // that each process generates the same events. The lowest bit of such a state merely
            // alternates, so the low 8 bits are shifted away before the value is used, also for
            // the success flag.
            seed = seed * 1664525u + 1013904223u;
            return seed >> 8;
        };
        tarvel::JsonArray batch;
        std::string out;
        // The whole batch is serialised again after each event, so out is a complete document
        // whenever the loop stops, at the first length of 102,400 bytes or more.
        while (out.size() < 100 * 1024)
        {
            // One draw feeds every varying field of the event. A draw of 12345 gives level 45,
            // time 23.45, placement "menu", success true, items 4, 3, -3, and event "ad_closed".
            const std::uint32_t r = next();
            tarvel::JsonObject props{
                {"level_number", static_cast<int>(r % 300)},
                {"time", static_cast<float>(r % 10000) / 100.0f},
                {"placement", placements[r % 5]},
                {"success", (r & 1) != 0},
                {"volume_music_value", "0.75"},
                {"items", tarvel::JsonArray{static_cast<int>(r % 7), static_cast<int>(r % 11), -3}},
                {"session", tarvel::JsonObject{{"id", "s-" + std::to_string(r % 100000)},
                                               {"num", static_cast<int>(r % 50)}}},
            };
            batch.push_back(tarvel::JsonObject{
                {"event", events[r % 6]},
                {"ts", static_cast<int>(1690000000 + r % 1000000)},
                {"props", std::move(props)},
            });
            out = tarvel::JsonUtility::Serialize(batch);
        }
        return out;
    }();
    return text;
}

void BM_TarvelJsonRead(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(tarvel::JsonUtility::Deserialize(text));
    // Total bytes over all iterations; the library divides by the time to report a throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_TarvelJsonRead);

void BM_NlohmannRead(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannRead);

// The ordered variant keeps object keys in the order of the text, whereas plain nlohmann::json
// sorts them, so the two differ in how they store each object.
void BM_NlohmannOrderedRead(benchmark::State& state)
{
    const std::string& text = Document();
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(text));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NlohmannOrderedRead);

void BM_TarvelJsonWrite(benchmark::State& state)
{
    // Parsed once before the loop, so that the loop measures writing alone.
    const tarvel::JsonValue value = tarvel::JsonUtility::Deserialize(Document());
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        std::string text = tarvel::JsonUtility::Serialize(value);
        // The writers' outputs may differ in length, so each throughput is based on the writer's
        // own output and not on the source text.
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_TarvelJsonWrite);

void BM_NlohmannWrite(benchmark::State& state)
{
    const nlohmann::json value = nlohmann::json::parse(Document());
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        // An indent of -1 gives compact output without line breaks, which leaves the indent
        // character unused.
        std::string text = value.dump(-1, ' ', true);  // ASCII output, as the SDK writer escapes
        bytes = text.size();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_NlohmannWrite);

}  // namespace
