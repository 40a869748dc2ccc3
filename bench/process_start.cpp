// Wall time of starting the game process: through argument parsing only (--help: the loader, the shared
// libraries and static set-up), and through boot and one headless frame on a fresh data folder. The
// binary is HS_GAME_BINARY, else the game built beside this benchmark.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TestPaths.h"

extern char** environ;

namespace
{

std::string GameBinary()
{
    if (const char* binary = std::getenv("HS_GAME_BINARY"); binary && *binary)
        return binary;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    return (self.parent_path().parent_path() / "apps" / "game").string();
}

// Runs the game with `arguments`, its output thrown away; the exit status, or -1.
int Run(const std::vector<std::string>& arguments)
{
    static const std::string binary = GameBinary();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(binary.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed)
        return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void BM_StartThroughArguments(benchmark::State& state)
{
    for (auto _ : state)
        if (Run({"--help"}) != 0)
            state.SkipWithError(("cannot run " + GameBinary() + " --help").c_str());
}
BENCHMARK(BM_StartThroughArguments)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

void BM_StartThroughFirstHeadlessFrame(benchmark::State& state)
{
    const std::filesystem::path root = testsupport::MakeTempDir("bench-process-start");
    int run = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const std::filesystem::path dataDir = root / std::to_string(run++);
        std::filesystem::create_directories(dataDir);
        state.ResumeTiming();
        if (Run({"--headless", "--frames", "1", "--data-dir", dataDir.string()}) != 0)
            state.SkipWithError(("cannot run " + GameBinary() + " --headless --frames 1").c_str());
        state.PauseTiming();
        std::filesystem::remove_all(dataDir);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartThroughFirstHeadlessFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1.0);

}  // namespace
