// Reading the level file whole, as a process's first load meets it: the content reader's mapping of the file
// cache against a read into memory the process has not touched yet, in small pages (the allocator's own
// choice for a block this large) and in large pages (headless play's heap). Each side then walks the bytes
// once, as a reader does, and gives its memory back. The sides take turns within each iteration.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/JsonFile.h"
#include "tests/support/TestPaths.h"

namespace
{

using engine::FileBytes;
using engine::JsonFile;

// One byte of every cache line: the memory traffic of a reader's pass without its work.
std::uint64_t Sum(std::string_view text)
{
    std::uint64_t sum = 0;
    for (size_t i = 0; i < text.size(); i += 64)
        sum += static_cast<unsigned char>(text[i]);
    return sum;
}

// Reads the file into fresh anonymous memory, marked for large pages or not; 0 when it cannot.
std::uint64_t ReadIntoFresh(const std::filesystem::path& file, size_t size, bool largePages)
{
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED)
        return 0;
    if (largePages)
        madvise(memory, size, MADV_HUGEPAGE);
    std::uint64_t sum = 0;
    if (const int in = open(file.c_str(), O_RDONLY); in >= 0)
    {
        size_t done = 0;
        for (ssize_t got = 1; done < size && got > 0; done += static_cast<size_t>(got > 0 ? got : 0))
            got = read(in, static_cast<char*>(memory) + done, size - done);
        close(in);
        if (done == size)
            sum = Sum({static_cast<const char*>(memory), size});
    }
    munmap(memory, size);
    return sum;
}

void ReadLevelFile(benchmark::State& state)
{
    const std::filesystem::path file = testsupport::SourceDir() / "content/scenes/Level_Hills.json";
    std::error_code error;
    const size_t size = static_cast<size_t>(std::filesystem::file_size(file, error));
    if (error)
    {
        state.SkipWithError("content/scenes/Level_Hills.json is missing");
        return;
    }
    const std::optional<std::string> warm = JsonFile::ReadText(file);  // a walk over memory already there
    using Clock = std::chrono::steady_clock;
    double mapped = 0, small = 0, large = 0, walk = 0;
    for (auto _ : state)
    {
        const auto t0 = Clock::now();
        {
            const std::optional<FileBytes> bytes = JsonFile::ReadBytes(file);
            benchmark::DoNotOptimize(bytes ? Sum(bytes->Text()) : 0);
        }
        const auto t1 = Clock::now();
        benchmark::DoNotOptimize(ReadIntoFresh(file, size, false));
        const auto t2 = Clock::now();
        benchmark::DoNotOptimize(ReadIntoFresh(file, size, true));
        const auto t3 = Clock::now();
        benchmark::DoNotOptimize(warm ? Sum(*warm) : 0);
        walk += std::chrono::duration<double, std::milli>(Clock::now() - t3).count();
        mapped += std::chrono::duration<double, std::milli>(t1 - t0).count();
        small += std::chrono::duration<double, std::milli>(t2 - t1).count();
        large += std::chrono::duration<double, std::milli>(t3 - t2).count();
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["mapped_ms"] = mapped / n;
    state.counters["read_small_pages_ms"] = small / n;
    state.counters["read_large_pages_ms"] = large / n;
    state.counters["walk_alone_ms"] = walk / n;
    state.counters["file_MB"] = static_cast<double>(size) / 1e6;
}
BENCHMARK(ReadLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace
