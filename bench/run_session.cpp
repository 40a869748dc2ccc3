// One run of the game as a player plays it: the game scene and its level are loaded once, then each
// iteration pulls the slingshot fully, launches and simulates fixed 1/120 s frames until the finish
// screen. Counters: simulated seconds per wall second ("x_realtime"), the run's distance and end z,
// and the process's peak resident memory. Two more kinds of run: into a wall 60 m out (the crash with
// its ragdoll bodies live through the slow motion), and through mud all the way (zone effects and tyre
// tracks every step).
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "apps/common/AllTypes.h"
#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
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
    engine::Random::InitState(
        1);  // the game's headless seed: the walkers and the run repeat from one process to the next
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
    // A completed location would make the next launches pay gas; the benchmark stays on the first.
    game::LocationManager::SetCurrentLocation(0);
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

enum class Course
{
    Road,
    Wall,
    Mud,
};

// The wall or the mud strip of a course, on top of the level; none for the plain road.
engine::GameObject* BuildCourse(Course course)
{
    if (course == Course::Road)
        return nullptr;
    engine::GameObject* holder = engine::GameObject::Create("BenchCourse");
    if (course == Course::Wall)
    {
        holder->GetTransform().SetPosition({0.0f, 5.0f, 60.0f});
        holder->AddComponent<engine::BoxCollider>()->SetSize({30.0f, 10.0f, 1.0f});
        return holder;
    }
    // The mud zone's trigger reaches into the car body; its thin surface is what the tyre tracks see.
    constexpr int kMudLayer = 21;
    constexpr int kMudSurfaceLayer = 23;
    engine::GameObject* zone = engine::GameObject::Create("Mud", &holder->GetTransform());
    zone->SetLayer(kMudLayer);
    zone->GetTransform().SetPosition({0.0f, -0.5f, 400.0f});
    auto* trigger = zone->AddComponent<engine::BoxCollider>();
    trigger->SetIsTrigger(true);
    trigger->SetSize({28.0f, 4.0f, 840.0f});
    engine::GameObject* surface = engine::GameObject::Create("MudSurface", &holder->GetTransform());
    surface->SetLayer(kMudSurfaceLayer);
    surface->GetTransform().SetPosition({0.0f, 0.04f, 400.0f});
    auto* slab = surface->AddComponent<engine::BoxCollider>();
    slab->SetIsTrigger(true);
    slab->SetSize({28.0f, 0.02f, 840.0f});
    return holder;
}

void RunSession(benchmark::State& state)
{
    if (!LoadGame())
    {
        state.SkipWithError("the game scene or its level did not load");
        return;
    }
    const int level = static_cast<int>(state.range(0));
    const auto course = static_cast<Course>(state.range(1));
    double simulated = 0.0;
    double wall = 0.0;
    float distance = 0.0f;
    float endZ = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        engine::GameObject* obstacles = BuildCourse(course);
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
        {
            state.SkipWithError("the run did not finish");
            break;
        }
        state.PauseTiming();
        manager.FinishButtonNormal();
        if (obstacles)
            engine::Object::Destroy(obstacles);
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

// Fresh upgrades and all four tracks near their maxima on the road; a fresh car through the mud and
// into the wall.
BENCHMARK(RunSession)
    ->ArgNames({"level", "course"})
    ->Args({1, static_cast<int>(Course::Road)})
    ->Args({45, static_cast<int>(Course::Road)})
    ->Args({1, static_cast<int>(Course::Mud)})
    ->Args({1, static_cast<int>(Course::Wall)})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
