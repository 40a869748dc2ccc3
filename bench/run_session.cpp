// One run of the game as a player plays it: the game scene and its level are loaded once, then each
// iteration pulls the slingshot fully, launches and simulates fixed 1/120 s frames until the finish
// screen. Counters: simulated seconds per wall second ("x_realtime"), the run's distance and end z,
// and the process's peak resident memory.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/common/AllTypes.h"
#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/ContentSceneSource.h"
#include "engine/ui/EventSystem.h"
#include "game/run/GameManager.h"
#include "game/run/LocationManager.h"
#include "game/run/ProgressTracker.h"
#include "game/run/Slingshot.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/vehicle/CarReference.h"
#include "tests/support/TestPaths.h"

namespace
{

constexpr float kFrame = 1.0f / 120.0f;
constexpr int kMaxRunFrames = 120 * 240;  // a run that lasts 4 minutes of game time counts as stuck

bool LoadGame()
{
    static bool loaded = false;
    if (loaded)
        return game::GameManager::Instance && game::LocationManager::Instance;
    loaded = true;
    engine::Log::SetMinLevel(engine::LogLevel::Error);
    engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
    apps::RegisterAllTypes();
    const char* contentDir = std::getenv("HILLSHOT_CONTENT_DIR");
    engine::ContentSceneSource::Install(contentDir && *contentDir ? std::filesystem::path(contentDir)
                                                                  : testsupport::SourceDir() / "content");
    engine::EventSystem::Install();
    if (!engine::SceneManager::LoadScene(1))
        return false;
    for (int i = 0; i < 600 && !game::LocationManager::Instance->IsLevelLoaded(); ++i)
        engine::Runtime::Frame(kFrame);
    engine::Runtime::RunFrames(60, kFrame);
    return game::GameManager::Instance && game::LocationManager::Instance->IsLevelLoaded();
}

// Sets all four upgrade tracks, enters the slingshot, pulls fully and releases.
void Launch(int level)
{
    game::UpgradeManager* upgrades = game::UpgradeManager::Instance.Get();
    upgrades->SetCarLevel(level);
    upgrades->SetRopeLevel(level);
    upgrades->SetIncomeLevel(level);
    upgrades->SetTurbineLevel(level);
    game::GameManager& manager = *game::GameManager::Instance;
    manager.GoToMenu();
    engine::Runtime::RunFrames(2, kFrame);
    manager.StartGame();
    engine::Runtime::RunFrames(2, kFrame);
    game::Slingshot& slingshot = *manager.slingshot;
    const float h = static_cast<float>(engine::Screen::Height());
    slingshot.TryStartDrag({640.0f, 0.75f * h});
    slingshot.UpdateDrag({640.0f, 0.75f * h - 0.55f * h});
    slingshot.Release();
}

void RunSession(benchmark::State& state)
{
    if (!LoadGame())
    {
        state.SkipWithError("the game scene or its level did not load");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    double simulated = 0.0;
    double wall = 0.0;
    float distance = 0.0f;
    float endZ = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        Launch(level);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        int frames = 0;
        game::GameManager& manager = *game::GameManager::Instance;
        while (!manager.IsFinish() && frames < kMaxRunFrames)
        {
            engine::Runtime::Frame(kFrame);
            ++frames;
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        simulated += frames * static_cast<double>(kFrame);
        distance = game::ProgressTracker::Instance ? game::ProgressTracker::Instance->Distance() : 0.0f;
        endZ = game::CarReference::Instance->Car->Position().z;
        if (!manager.IsFinish())
            state.SkipWithError("the run did not finish");
        state.PauseTiming();
        manager.FinishButtonNormal();
        engine::Runtime::RunFrames(120, kFrame);
        state.ResumeTiming();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["x_realtime"] = wall > 0.0 ? simulated / wall : 0.0;
    state.counters["sim_s_per_run"] = simulated / static_cast<double>(state.iterations());
    state.counters["distance_m"] = distance;
    state.counters["end_z_m"] = endZ;
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

// Fresh upgrades and all four tracks near their maxima.
BENCHMARK(RunSession)->Arg(1)->Arg(45)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
