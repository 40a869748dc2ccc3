// The game's entry point: parses the command line, opens the data folder and runs the frame loop.
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>

#include "apps/common/AllTypes.h"
#include "apps/game/FrameStats.h"
#include "apps/game/GameSetup.h"
#include "engine/audio/AudioMixer.h"
#include "engine/base/Clock.h"
#include "engine/base/DataFolder.h"
#include "engine/base/DateTime.h"
#include "engine/base/Heap.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/camera/Camera.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/Window.h"
#include "engine/session/ScriptRunner.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/menu/CheatMenu.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/TarvelDebug.h"
#include "vendors/Natives.h"
#include "vendors/platform/DesktopUrlOpener.h"
#include "vendors/platform/UrlOpeners.h"
#include "vendors/remoteconfig/RemoteConfigStandIn.h"
#include "vendors/webview/WebViewStandIn.h"

namespace
{

constexpr float kHeadlessFrameTime = 1.0f / 120.0f;
constexpr int kKeptLogSessions = 5;   // log files in the data folder, this session's included
constexpr int kMinWindowSide = 160;   // pixels
constexpr int kMaxWindowSide = 8192;  // pixels
constexpr int64_t kScreenshotTrianglesPerFlush = 16384;  // headless renders: mesh triangles per driver part
constexpr int64_t kWindowTrianglesPerPart = 16384;       // window: mesh triangles per part, two held at most
constexpr size_t kDrawingMmapThreshold = 128 << 10;  // drawing: blocks this large (bytes) are mapped apart
constexpr size_t kDrawingTrimThreshold = 8 << 20;    // drawing: free heap top kept for the next frame (bytes)
constexpr size_t kPlayMmapThreshold = 32 << 20;      // headless: blocks this large (bytes) are mapped apart
constexpr size_t kPlayTrimThreshold = 256 << 20;     // headless: free heap top kept for the next load (bytes)
constexpr size_t kPlayTopPad = 16 << 20;             // headless: extra heap taken whenever it grows (bytes)
constexpr size_t kPlayLargePageHeap = 96 << 20;      // headless: heap taken at start in large pages (bytes)

struct Options
{
    bool headless = false;
    long frames = -1;       // -1: until asked to stop
    double seconds = -1.0;  // converted to frames at the headless frame time
    std::string dataDir;
    std::string screenshot;
    std::string script;
    bool debugPanel = false;  // the SDK's tester panel; never on by default
    std::string ads = "all";  // which stand-in ads fill: none, all, or a list of rewarded,interstitial,banner
    std::int64_t utcStartTicks = -1;  // -1: the system clock
    int seed = 1;                     // gameplay randomness of headless runs
    bool seedGiven = false;
    bool cheats = false;
    bool stats = false;
    engine::LogLevel consoleLevel = engine::LogLevel::Warning;  // the log file keeps every level
    bool realInput = false;  // scripted input posted to the window as platform events
    int windowWidth = 0;     // 0: the default size (pixels)
    int windowHeight = 0;
};

// The system's UTC clock shifted so that it reads a chosen time at start-up and runs on from there.
class ShiftedClock : public engine::Clock
{
public:
    explicit ShiftedClock(std::int64_t startTicks) : shift_(startTicks - engine::Clock::UtcNowTicks()) {}
    std::int64_t UtcNowTicks() const override { return engine::Clock::UtcNowTicks() + shift_; }

private:
    std::int64_t shift_;
};

// "YYYY-MM-DDTHH:MM:SS" (UTC) as ticks; -1 when it does not read as one.
std::int64_t ParseUtc(std::string_view text)
{
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char tail = 0;
    const std::string copy(text);
    if (std::sscanf(copy.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &tail) != 6)
        return -1;
    try
    {
        return engine::DateTime(y, mo, d, h, mi, sec, 0, engine::DateTimeKind::Utc).Ticks();
    }
    catch (const std::exception&)
    {
        return -1;
    }
}

volatile std::sig_atomic_t stopRequested = 0;

void OnStopSignal(int)
{
    stopRequested = 1;
}

void PrintUsage()
{
    std::fputs(
        "usage: game [--headless] [--frames N | --seconds S] [--data-dir DIR] [--screenshot PATH]\n"
        "            [--script FILE] [--debug-panel] [--ads none|all|rewarded,interstitial,banner]\n"
        "            [--utc-now TIME] [--seed N] [--cheats] [--stats] [--log-level LEVEL]\n"
        "            [--window WxH] [--real-input]\n"
        "  --headless         run without a window (frames of 1/120 s; drawn offscreen only for "
        "screenshots)\n"
        "  --frames N         run N frames, then quit\n"
        "  --seconds S        run S seconds of game time, then quit\n"
        "  --data-dir DIR     settings store and log folder (default: $XDG_DATA_HOME/hillshot)\n"
        "  --screenshot PATH  save the last frame as a PNG\n"
        "  --script FILE      play a scripted session; its failure is exit status 1\n"
        "  --debug-panel      show the SDK's debug panel button (for testers)\n"
        "  --ads MODE         which stand-in ads are available (default all)\n"
        "  --utc-now TIME     the UTC clock starts at YYYY-MM-DDTHH:MM:SS and runs on from there\n"
        "  --seed N           gameplay random seed (headless runs use 1 unless given)\n"
        "  --cheats           shows the testers' cheat panel in the menu\n"
        "  --stats            print the frame count and each phase's median and 99th percentile at exit\n"
        "  --log-level LEVEL  lowest level shown on the console: info, warning (default) or error\n"
        "  --window WxH       the window's size in pixels (default 1280x720, shrunk to fit the display);\n"
        "                     headless, the screen's size\n"
        "  --real-input       a script's taps, drags and keys go through the window's event queue\n",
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
        else if (arg == "--debug-panel")
            options.debugPanel = true;
        else if (arg == "--stats")
            options.stats = true;
        else if (arg == "--log-level")
        {
            if (!value(v))
                return 2;
            if (v == "info")
                options.consoleLevel = engine::LogLevel::Info;
            else if (v == "warning")
                options.consoleLevel = engine::LogLevel::Warning;
            else if (v == "error")
                options.consoleLevel = engine::LogLevel::Error;
            else
            {
                std::fprintf(stderr, "game: --log-level needs info, warning or error, not '%s'\n",
                             std::string(v).c_str());
                return 2;
            }
        }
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
        else if (arg == "--ads")
        {
            if (!value(v))
                return 2;
            if (!gameapp::IsAdsMode(v))
            {
                std::fprintf(
                    stderr,
                    "game: --ads needs none, all or a list of rewarded,interstitial,banner, not '%s'\n",
                    std::string(v).c_str());
                return 2;
            }
            options.ads = v;
        }
        else if (arg == "--script")
        {
            if (!value(v))
                return 2;
            options.script = v;
        }
        else if (arg == "--cheats")
            options.cheats = true;
        else if (arg == "--real-input")
            options.realInput = true;
        else if (arg == "--window")
        {
            if (!value(v))
                return 2;
            const std::string size(v);
            char tail = 0;
            if (std::sscanf(size.c_str(), "%dx%d%c", &options.windowWidth, &options.windowHeight, &tail) !=
                    2 ||
                options.windowWidth < kMinWindowSide || options.windowHeight < kMinWindowSide ||
                options.windowWidth > kMaxWindowSide || options.windowHeight > kMaxWindowSide)
            {
                std::fprintf(stderr, "game: --window needs WIDTHxHEIGHT between %d and %d pixels, not '%s'\n",
                             kMinWindowSide, kMaxWindowSide, size.c_str());
                return 2;
            }
        }
        else if (arg == "--utc-now")
        {
            if (!value(v))
                return 2;
            options.utcStartTicks = ParseUtc(v);
            if (options.utcStartTicks < 0)
            {
                std::fprintf(stderr, "game: --utc-now needs YYYY-MM-DDTHH:MM:SS, not '%s'\n",
                             std::string(v).c_str());
                return 2;
            }
        }
        else if (arg == "--seed")
        {
            long seed = 0;
            if (!value(v))
                return 2;
            if (!ParseNumber(v, seed))
            {
                std::fprintf(stderr, "game: --seed needs a whole number, not '%s'\n", std::string(v).c_str());
                return 2;
            }
            options.seed = static_cast<int>(seed);
            options.seedGiven = true;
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

// The window and what draws into it. Headless, an offscreen one is made on the first screenshot.
class Presentation
{
public:
    explicit Presentation(bool headless) : headless_(headless) {}
    ~Presentation()
    {
        if (window_ && !headless_)
            engine::Input::RemoveBackend(window_.get());
        renderer_.reset();  // its GL objects go while the context still exists
        window_.reset();
    }

    bool Open(std::string& error)
    {
        // The allocator would keep freed load-time buffers in the heap, and the driver's uploads and binned
        // triangles would fill the heap around them and keep those pages. Drawing takes its large blocks
        // from the system apart and gives them back when freed, and what headless play kept goes back now.
        // The heap's top is kept up to a frame's binned triangles, which would otherwise go back and come
        // again every frame.
        engine::Heap::Limits drawing;
        drawing.mmapThreshold = kDrawingMmapThreshold;
        drawing.trimThreshold = kDrawingTrimThreshold;
        engine::Heap::SetLimits(drawing);
        engine::Heap::ReturnFreePages();
        engine::Window::Settings settings;
        settings.offscreen = headless_;
        if (width_ > 0 && height_ > 0)
        {
            settings.width = width_;
            settings.height = height_;
        }
        if (headless_)
        {
            // The renderer draws into an image of its own at the screen's size: the hidden surface only
            // carries the GL context, and at 1 x 1 it takes no image-sized memory.
            settings.width = 1;
            settings.height = 1;
        }
        window_ = engine::Window::Create(settings, error);
        if (!window_)
            return false;
        renderer_ = engine::Renderer::Create(error);
        if (!renderer_)
        {
            window_.reset();
            return false;
        }
        // Headless frames are drawn only for screenshots: memory counts there, frame rate does not.
        if (headless_)
            renderer_->SetTrianglesPerFlush(kScreenshotTrianglesPerFlush);
        if (!headless_)
        {
            // The driver would otherwise hold a whole frame's binned triangles at once (a driving frame
            // sends 65-70 k, four or five parts); smaller parts hold less but cost frames.
            renderer_->SetTrianglesPerFlush(kWindowTrianglesPerPart, true);
            renderer_->SetDrawToWindow(true);
            engine::Input::AddBackend(window_.get());
        }
        return true;
    }
    bool IsOpen() const { return renderer_ != nullptr; }
    engine::Window* VisibleWindow() const { return headless_ ? nullptr : window_.get(); }
    void AskSize(int width, int height)
    {
        width_ = width;
        height_ = height;
    }

    void Render()
    {
        if (!renderer_)
            return;
        const int width = headless_ ? engine::Screen::Width() : window_->Width();
        const int height = headless_ ? engine::Screen::Height() : window_->Height();
        renderer_->Render(width, height);
    }
    void Present()
    {
        if (!renderer_ || headless_)
            return;
        renderer_->PresentToWindow(window_->Width(), window_->Height());
        window_->SwapBuffers();
    }
    bool CloseRequested() const { return window_ && window_->CloseRequested(); }
    const engine::Renderer* GetRenderer() const { return renderer_.get(); }

    // Headless, the frame is drawn now, offscreen; in the window, the last frame shown is saved.
    bool Screenshot(const std::string& path)
    {
        if (headless_ && !renderer_)
        {
            std::string error;
            if (!Open(error))
            {
                engine::Log::Error("game: no offscreen renderer for the screenshot " + path + ": " + error);
                return false;
            }
        }
        if (!renderer_)
            return false;
        if (headless_)
            Render();
        return renderer_->Screenshot(path);
    }

private:
    bool headless_;
    std::unique_ptr<engine::Window> window_;
    int width_ = 0;  // asked on the command line; 0: the default (pixels)
    int height_ = 0;
    std::unique_ptr<engine::Renderer> renderer_;
};

// What main holds from the opened data folder on. Its destructor is the one shutdown, whichever way main
// returns; the members go after it, so the frame loop's objects outlive the runtime they serve.
struct Session
{
    explicit Session(bool headless) : presentation(headless) {}
    ~Session()
    {
        engine::AudioMixer::Instance().CloseDevice();
        // The SDK's services go while the engine they refer to is still there.
        tarvel::Tarvel::ServiceLocator().Dispose();
        engine::Runtime::Shutdown();  // saves the settings store
        engine::Clock::Install(nullptr);
        engine::Text::SetMeasurer(nullptr);
        engine::Log::CloseFile();
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    std::unique_ptr<ShiftedClock> shiftedClock;
    std::unique_ptr<engine::ScriptRunner> script;
    std::unique_ptr<engine::Font> layoutFont;
    Presentation presentation;
    long frames = -1;  // -1: until asked to stop
    std::unique_ptr<gameapp::FrameStats> stats;
};

// False, with a message, when the data folder cannot be made; else the log and the store are open there.
std::filesystem::path DataDir(const Options& options)
{
    return options.dataDir.empty() ? DefaultDataDir() : std::filesystem::path(options.dataDir);
}

bool OpenDataFolder(const Options& options)
{
    const std::filesystem::path dataDir = DataDir(options);
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error)
    {
        std::fprintf(stderr, "game: cannot create the data folder %s: %s\n", dataDir.string().c_str(),
                     error.message().c_str());
        return false;
    }
    engine::DataFolder::SetPath(dataDir);
    // A few sessions back are enough to report a fault; the folder must not grow without bound.
    engine::Log::RotateFiles((dataDir / "log.txt").string(), kKeptLogSessions);
    engine::Log::OpenFile((dataDir / "log.txt").string());
    engine::SettingsStore::Install(engine::SettingsStore::Open(dataDir / "settings.db"));
    engine::Log::Info("game: data folder " + dataDir.string());
    // The remote-config backend stand-in reads remote_config.json from the data folder.
    vendors::Natives::Install(std::make_shared<vendors::RemoteConfigStandIn>(dataDir));
    return true;
}

// Everything before the first frame. 0 when ready, else the exit status.
int SetUp(const Options& options, const char* argv0, Session& session)
{
    if (options.utcStartTicks >= 0)
    {
        session.shiftedClock = std::make_unique<ShiftedClock>(options.utcStartTicks);
        engine::Clock::Install(session.shiftedClock.get());
    }
    // Headless, a few screenshots need no rasteriser threads: each would hold stacks and scene memory of
    // its own (pixels are the same either way). Set before any thread starts, as the environment is not
    // safe to change beside readers; a count set by the caller stays.
    if (options.headless)
        setenv("LP_NUM_THREADS", "0", 0);
    // Headless sessions are replayed and compared, so their draws must repeat too.
    if (options.headless || options.seedGiven)
        engine::Random::InitState(options.seed);

    game::CheatMenu::DebugBuild = options.cheats;

    apps::RegisterAllTypes();
    engine::EventSystem::Install();  // installs Input as well
    if (options.windowWidth > 0)
    {
        session.presentation.AskSize(options.windowWidth, options.windowHeight);
        // Headless, this is the screen; in a window, the window reports its own size on its first poll.
        engine::Input::State().SetScreenSize(options.windowWidth, options.windowHeight);
    }

    if (!options.script.empty())
    {
        session.script = engine::ScriptRunner::FromFile(options.script);
        if (session.script->Failed())
        {
            engine::Log::Error("game: " + session.script->Error());
            std::fprintf(stderr, "game: %s\n", session.script->Error().c_str());
            return 1;
        }
    }

    // Text is laid out with the font it is drawn with, in a window or not, so runs agree on line breaks.
    std::string fontError;
    session.layoutFont = engine::Font::Load(engine::Font::kDefaultPath, fontError);
    if (session.layoutFont)
        engine::Text::SetMeasurer(session.layoutFont.get());
    else
        engine::Log::Warning("game: " + fontError + "; text is laid out with approximate metrics");

    Presentation& presentation = session.presentation;
    if (!options.headless)
    {
        std::string windowError;
        if (!presentation.Open(windowError))
        {
            engine::Log::Error("game: cannot open the window: " + windowError);
            std::fprintf(stderr, "game: cannot open the window: %s (use --headless)\n", windowError.c_str());
            return 1;
        }
        engine::AudioMixer::Instance().OpenDevice();
        engine::Runtime::AddHook(engine::FramePhase::Render, [&presentation] { presentation.Render(); });
        // Pages go to the desktop's browser; Escape closes the in-app view that stands for it.
        vendors::UrlOpeners::Install(std::make_shared<vendors::DesktopUrlOpener>());
        vendors::WebViewStandIn::SetOpensPagesExternally(true);
        engine::Runtime::AddHook(engine::FramePhase::EarlyUpdate,
                                 []
                                 {
                                     if (engine::Input::GetKeyDown(engine::Key::Escape))
                                         vendors::WebViewStandIn::CloseAll();
                                 });
    }
    if (session.script && options.realInput)
    {
        engine::Window* window = presentation.VisibleWindow();
        if (!window)
        {
            std::fprintf(stderr, "game: --real-input needs a window (not --headless)\n");
            return 2;
        }
        engine::ScriptRunner::InputRoute route;
        route.pointerMove = [window](engine::Vector2 at)
        {
            window->PostPointerMove(at);
        };
        route.pointerButton = [window](engine::Vector2 at, bool down)
        {
            window->PostPointerMove(at);
            window->PostPointerButton(at, down);
        };
        route.key = [window](engine::Key key, bool down)
        {
            window->PostKey(key, down);
        };
        session.script->SetInputRoute(std::move(route));
    }
    if (session.script)
    {
        session.script->SetScreenshotHook([&presentation](const std::string& file)
                                          { return presentation.Screenshot(file); });
        session.script->SetObjectRectHook(
            [](const engine::GameObject& object, engine::Rect& out)
            {
                const engine::Camera* camera = engine::Camera::Main();
                return camera && camera->ScreenRectOf(object, out);
            });
        session.script->Start();
    }

    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);

    tarvel::TarvelDebug::SetDebug(options.debugPanel);
    if (!gameapp::SetUpGame(argv0, DataDir(options), options.ads))
    {
        std::fputs("game: the game's content could not be loaded (the lines above name the file)\n", stderr);
        return 1;  // the session's guard shuts down
    }
    // Only a store that just proved it loads is worth keeping as the last good copy.
    engine::SettingsStore::Current().StartBackup();
    session.frames = options.frames;
    if (session.frames < 0 && options.seconds >= 0 && options.headless)
        session.frames = static_cast<long>(options.seconds / kHeadlessFrameTime + 0.5);
    return 0;
}

// The frame loop, until the frame count, the script, a signal or the window ends it.
void RunFrames(const Options& options, Session& session)
{
    const long frames = session.frames;
    auto keepGoing = [&](long done)
    {
        if (stopRequested || session.presentation.CloseRequested())
            return false;
        if (session.script && session.script->Finished())
            return false;
        return frames < 0 || done < frames;
    };

    if (!options.headless)
    {
        // Real frame times, paced to the target frame rate (vsync alone when it is unlimited).
        using Clock = std::chrono::steady_clock;
        auto last = Clock::now();
        auto next = last;
        double played = 0.0;
        for (long done = 0; keepGoing(done); ++done)
        {
            const auto now = Clock::now();
            const float delta =
                done == 0 ? kHeadlessFrameTime : std::chrono::duration<float>(now - last).count();
            last = now;
            engine::Runtime::Frame(delta);
            const auto presentStart = Clock::now();
            session.presentation.Present();
            if (session.stats)
                session.stats->Add(engine::Runtime::LastFrameTimes(),
                                   std::chrono::duration<double>(Clock::now() - presentStart).count());
            played += delta;
            if (options.seconds >= 0 && played >= options.seconds)
                break;
            if (const int fps = engine::Time::TargetFrameRate(); fps > 0)
            {
                next += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
                if (next < Clock::now())
                    next = Clock::now();  // behind: do not rush to catch up
                std::this_thread::sleep_until(next);
            }
        }
    }
    else if (frames >= 0 || session.script)
    {
        for (long done = 0; keepGoing(done); ++done)
        {
            engine::Runtime::Frame(kHeadlessFrameTime);
            if (session.stats)
                session.stats->Add(engine::Runtime::LastFrameTimes(), 0.0);
        }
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
            if (session.stats)
                session.stats->Add(engine::Runtime::LastFrameTimes(), 0.0);
            next += frameTime;
            std::this_thread::sleep_until(next);
        }
    }
}

// After the last frame: the screenshot asked for and the script's outcome. Returns the exit status.
int Finish(const Options& options, Session& session)
{
    bool screenshotFailed = false;
    if (!options.screenshot.empty() && !session.presentation.Screenshot(options.screenshot))
    {
        std::fprintf(stderr, "game: the screenshot %s was not written (see the log)\n",
                     options.screenshot.c_str());
        screenshotFailed = true;
    }

    int status = screenshotFailed ? 1 : 0;
    if (const auto& script = session.script)
    {
        if (script->Failed())
        {
            engine::Log::Error("game: the script failed: " + script->Error());
            std::fprintf(stderr, "game: %s\n", script->Error().c_str());
        }
        else if (!script->Finished())
            engine::Log::Warning("game: the run ended before the script did (line " +
                                 std::to_string(script->CurrentLine()) + ")");
        status = std::max(status, script->Result());
    }

    engine::Log::Info("game: ran " + std::to_string(engine::Time::FrameCount()) + " frames");
    if (session.stats)
    {
        std::fputs(session.stats->Report().c_str(), stdout);
        if (const engine::Renderer* renderer = session.presentation.GetRenderer())
        {
            const engine::Renderer::Stats& last = renderer->LastStats();
            std::printf(
                "stats: last frame drawn: %d draw calls, %lld triangles, %d meshes and %d mesh pieces "
                "outside the view, %d meshes and %lld vertex bytes sent\n",
                last.drawCalls, static_cast<long long>(last.triangles), last.culled, last.culledChunks,
                last.meshUploads, static_cast<long long>(last.streamBytes));
        }
    }
    return status;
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
    if (options.headless)
    {
        // Headless play loads its level and plays it through without drawing: every block stays in the
        // heap when freed, for the next one, and the heap starts in large pages, so that the load's tens of
        // megabytes fault in a few dozen pages instead of thousands. The loading threads take from the same
        // heap: each with an arena of its own, the level's parse would sit in memory the main thread never
        // reuses, and peak memory would grow by a dozen megabytes. Drawing puts back its own limits; the one
        // arena stays, as the allocator cannot be given back its own count.
        engine::Heap::Limits play;
        play.mmapThreshold = kPlayMmapThreshold;
        play.trimThreshold = kPlayTrimThreshold;
        play.topPad = kPlayTopPad;
        play.arenas = 1;
        engine::Heap::SetLimits(play);
        engine::Heap::ReserveLargePages(kPlayLargePageHeap);
    }
    else
    {
        // A window's play takes from one heap too, set before any thread starts: the loading threads, the
        // helpers and the GL driver's rasteriser threads would otherwise each hold an arena of their own,
        // about two megabytes in all beside the main heap. Opening the window puts drawing's limits.
        engine::Heap::Limits window;
        window.arenas = 1;
        engine::Heap::SetLimits(window);
    }
    engine::Log::SetConsoleMinLevel(options.consoleLevel);
    if (!OpenDataFolder(options))
        return 1;

    Session session(options.headless);
    if (options.stats)
        session.stats = std::make_unique<gameapp::FrameStats>();
    if (const int code = SetUp(options, argv[0], session); code != 0)
        return code;
    RunFrames(options, session);
    return Finish(options, session);
}
