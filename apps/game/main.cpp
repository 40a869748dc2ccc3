// The game's entry point: parses the command line, opens the data folder and runs the frame loop.
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace
{

constexpr float kHeadlessFrameTime = 1.0f / 120.0f;

struct Options
{
    bool headless = false;
    long frames = -1;       // -1: until asked to stop
    double seconds = -1.0;  // converted to frames at the headless frame time
    std::string dataDir;
    std::string screenshot;
};

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int)
{
    stopRequested = 1;
}

void PrintUsage()
{
    std::fputs(
        "usage: game [--headless] [--frames N | --seconds S] [--data-dir DIR] [--screenshot PATH]\n"
        "  --headless         run without a window\n"
        "  --frames N         run N frames of 1/120 s, then quit\n"
        "  --seconds S        run S seconds of 1/120 s frames, then quit\n"
        "  --data-dir DIR     settings store and log folder (default: $XDG_DATA_HOME/hillshot)\n"
        "  --screenshot PATH  save the last frame as a PNG\n",
        stderr);
}

bool ParseNumber(std::string_view text, long& out)
{
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(s.c_str(), &end, 10);
    if (s.empty() || *end != '\0' || errno != 0 || value < 0)
        return false;
    out = value;
    return true;
}

bool ParseSeconds(std::string_view text, double& out)
{
    const std::string s(text);
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(s.c_str(), &end);
    if (s.empty() || *end != '\0' || errno != 0 || !(value >= 0))
        return false;
    out = value;
    return true;
}

// 0 when parsed, else the exit code.
int Parse(int argc, char** argv, Options& options)
{
    for (int i = 1; i < argc; ++i)
    {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) -> bool
        {
            if (i + 1 >= argc)
            {
                std::fprintf(stderr, "game: %s needs a value\n", argv[i]);
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless")
            options.headless = true;
        else if (arg == "--help" || arg == "-h")
        {
            PrintUsage();
            return -1;
        }
        else if (arg == "--frames")
        {
            if (!value(v))
                return 2;
            if (!ParseNumber(v, options.frames))
            {
                std::fprintf(stderr, "game: --frames needs a whole number of frames, not '%s'\n",
                             std::string(v).c_str());
                return 2;
            }
        }
        else if (arg == "--seconds")
        {
            if (!value(v))
                return 2;
            if (!ParseSeconds(v, options.seconds))
            {
                std::fprintf(stderr, "game: --seconds needs a number of seconds, not '%s'\n",
                             std::string(v).c_str());
                return 2;
            }
        }
        else if (arg == "--data-dir")
        {
            if (!value(v))
                return 2;
            options.dataDir = v;
        }
        else if (arg == "--screenshot")
        {
            if (!value(v))
                return 2;
            options.screenshot = v;
        }
        else
        {
            std::fprintf(stderr, "game: unknown option '%s'\n", argv[i]);
            PrintUsage();
            return 2;
        }
    }
    return 0;
}

std::filesystem::path DefaultDataDir()
{
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
        return std::filesystem::path(xdg) / "hillshot";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "hillshot";
    return std::filesystem::current_path() / "hillshot-data";
}

bool HasDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (const int code = Parse(argc, argv, options); code != 0)
        return code < 0 ? 0 : code;
    if (!options.headless && !HasDisplay())
    {
        std::fputs("game: no display available (use --headless)\n", stderr);
        return 2;
    }

    const std::filesystem::path dataDir =
        options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
    {
        std::fprintf(stderr, "game: cannot create the data folder %s: %s\n", dataDir.string().c_str(),
                     error.message().c_str());
        return 1;
    }
    engine::Log::OpenFile((dataDir / "log.txt").string());
    engine::SettingsStore::Install(engine::SettingsStore::Open(dataDir / "settings.db"));
    engine::Log::Info("game: data folder " + dataDir.string());

    if (!options.headless)
        engine::Log::Info("game: the window arrives with the renderer; running headless for now");

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    engine::SceneManager::CreateScene("Boot");
    long frames = options.frames;
    if (frames < 0 && options.seconds >= 0)
        frames = static_cast<long>(options.seconds / kHeadlessFrameTime + 0.5);

    if (frames >= 0)
    {
        for (long i = 0; i < frames && !stopRequested; ++i)
            engine::Runtime::Frame(kHeadlessFrameTime);
    }
    else
    {
        // No frame count: run in real time until asked to stop, still with the fixed frame time.
        const auto frameTime = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
            std::chrono::duration<double>(kHeadlessFrameTime));
        auto next = std::chrono::steady_clock::now();
        while (!stopRequested)
        {
            engine::Runtime::Frame(kHeadlessFrameTime);
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }

    if (!options.screenshot.empty())
        engine::Log::Warning("game: screenshots need the renderer, which is not built yet; " +
                             options.screenshot + " was not written");

    engine::Log::Info("game: ran " + std::to_string(engine::Time::FrameCount()) + " frames");
    engine::Runtime::Shutdown();  // saves the settings store
    engine::Log::CloseFile();
    return 0;
}
