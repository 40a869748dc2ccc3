#include "engine/core/Runtime.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/ComponentCallList.h"
#include "engine/core/ComponentCallbacks.h"
#include "engine/core/ComponentCopier.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace engine
{

namespace
{
struct Hook
{
    int id;
    FramePhase phase;
    // Shared with a phase's run in progress, which skips the hooks removed before their turn.
    struct Call
    {
        std::function<void()> call;
        bool removed = false;
    };
    std::shared_ptr<Call> call;
};

struct RuntimeState
{
    bool playing = true;
    bool focused = true;
    bool paused = false;
    bool inFrame = false;
    double accumulator = 0;  // scaled seconds owed to the physics steps
    IPhysicsSimulator* simulator = nullptr;
    std::vector<Hook> hooks;
    int nextHookId = 0;
};
RuntimeState state;
FrameTimes lastFrameTimes;

// The thread that loaded the program, until the first Frame or Shutdown names another.
std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};

// Relative slack on the accumulator test, so that float steps summed in double do not miss a step.
constexpr double kStepTolerance = 1e-6;

const char* PhaseName(FramePhase phase)
{
    switch (phase)
    {
        case FramePhase::Input:
            return "Input";
        case FramePhase::EarlyUpdate:
            return "EarlyUpdate";
        case FramePhase::CameraRig:
            return "CameraRig";
        case FramePhase::Render:
            return "Render";
        case FramePhase::EndOfFrame:
            return "EndOfFrame";
    }
    return "?";
}

void RunHooks(FramePhase phase)
{
    if (state.hooks.empty())
        return;
    // The hooks of the phase as it starts: one added meanwhile waits for the next frame, and one removed
    // meanwhile (by itself or another) is skipped, or finishes its own call, which the share keeps alive.
    // The list's storage is kept from phase to phase; a phase never runs inside another (Frame does not
    // nest), and if one ever did it would only find the spare list taken and use a fresh one.
    static std::vector<std::shared_ptr<Hook::Call>> spare;
    std::vector<std::shared_ptr<Hook::Call>> calls;
    calls.swap(spare);
    calls.reserve(state.hooks.size());
    for (const Hook& h : state.hooks)
        if (h.phase == phase)
            calls.push_back(h.call);
    struct GiveBack
    {
        std::vector<std::shared_ptr<Hook::Call>>& calls;
        ~GiveBack()
        {
            calls.clear();
            if (spare.capacity() < calls.capacity())
                spare.swap(calls);
        }
    } giveBack{calls};
    for (const std::shared_ptr<Hook::Call>& entry : calls)
    {
        if (entry->removed || !entry->call)
            continue;
        try
        {
            entry->call();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("Runtime: a ") + PhaseName(phase) + " hook threw: " + e.what());
        }
        catch (...)
        {
            Log::Error(std::string("Runtime: a ") + PhaseName(phase) + " hook threw");
        }
    }
}

}  // namespace

void Runtime::RunPhysicsSteps()
{
    state.accumulator += Time::DeltaTime();
    ComponentCallList& registry = ComponentCallList::Instance();
    int steps = 0;
    while (true)
    {
        const float step = Time::PhysicsStep();  // read each time: a step may change it
        if (state.accumulator + step * kStepTolerance < step)
            break;
        if (steps >= Time::MaxPhysicsStepsPerFrame())
        {
            state.accumulator = 0;  // a frame this long drops the time it could not simulate
            break;
        }
        Time::BeginPhysicsStep(step);
        registry.RunStarts();
        registry.ForEachStarted(ComponentPhase::PhysicsStep,
                                [](Component& c) { ComponentCallbacks::PhysicsStep(c); });
        RoutineScheduler::Instance().NoteSimulationStarted();
        if (state.simulator)
        {
            try
            {
                state.simulator->Simulate(step);
            }
            catch (const std::exception& e)
            {
                Log::Error(std::string("Runtime: the physics simulation threw: ") + e.what());
            }
            catch (...)
            {
                Log::Error("Runtime: the physics simulation threw");
            }
        }
        RoutineScheduler::Instance().RunPhysicsWaits();
        Time::EndPhysicsStep();
        state.accumulator -= step;
        ++steps;
    }
}

namespace
{

void SaveSettings()
{
    SettingsStore::Current().SaveIfDirty();
}

// Focus and pause reach every created component on an active object, enabled or not.
template <class Call>
void ForEachActiveComponent(Call&& call)
{
    std::vector<ObjectId> ids;
    GameObject::ForEachLoadedObject(false,
                                    [&](GameObject& o)
                                    {
                                        for (const auto& c : o.Components())
                                            if (!c->IsPendingDestroy())
                                                ids.push_back(c->Id());
                                    });
    for (ObjectId id : ids)
        if (auto* c = static_cast<Component*>(detail::LookupObject(id)))
            call(*c);
}
}  // namespace

bool Runtime::IsPlaying()
{
    return state.playing;
}

void Runtime::SetPlaying(bool playing)
{
    state.playing = playing;
}

void Runtime::Frame(float realDelta)
{
    if (state.inFrame)
    {
        Log::Error("Runtime: Frame was called from inside a frame; ignored");
        return;
    }
    mainThread = std::this_thread::get_id();
    state.inFrame = true;
    Time::BeginFrame(realDelta);
    ComponentCallList& registry = ComponentCallList::Instance();
    RoutineScheduler& routines = RoutineScheduler::Instance();
    using Clock = std::chrono::steady_clock;
    auto mark = Clock::now();
    auto lap = [&mark]
    {
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - mark).count();
        mark = now;
        return seconds;
    };
    FrameTimes times;

    RunHooks(FramePhase::Input);
    times.ui = lap();
    RunHooks(FramePhase::EarlyUpdate);
    MainThreadQueue::Drain();
    SceneManager::AdvanceAsyncLoads();
    times.update = lap();
    if (state.playing)
        RunPhysicsSteps();
    times.physics = lap();
    registry.RunStarts();
    registry.ForEachStarted(ComponentPhase::Update, [](Component& c) { ComponentCallbacks::Update(c); });
    routines.RunFrameWaits();
    times.update += lap();
    registry.ForEachStarted(ComponentPhase::LateUpdate,
                            [](Component& c) { ComponentCallbacks::LateUpdate(c); });
    RunHooks(FramePhase::CameraRig);
    times.lateUpdate = lap();
    RunHooks(FramePhase::Render);
    times.render = lap();
    routines.RunEndOfFrameWaits();
    RunHooks(FramePhase::EndOfFrame);

    Lifecycle::RunDueDestroys();
    Lifecycle::FreePending();
    SceneManager::FreeUnloaded();
    registry.Sweep();
    times.lateUpdate += lap();
    lastFrameTimes = times;
    state.inFrame = false;
}

const FrameTimes& Runtime::LastFrameTimes()
{
    return lastFrameTimes;
}

void Runtime::RunFrames(int count, float realDelta)
{
    for (int i = 0; i < count; ++i)
        Frame(realDelta);
}

int Runtime::AddHook(FramePhase phase, std::function<void()> hook)
{
    const int id = ++state.nextHookId;
    state.hooks.push_back({id, phase, std::make_shared<Hook::Call>(Hook::Call{std::move(hook)})});
    return id;
}

int Runtime::AddHookFirst(FramePhase phase, std::function<void()> hook)
{
    const int id = ++state.nextHookId;
    state.hooks.insert(state.hooks.begin(),
                       {id, phase, std::make_shared<Hook::Call>(Hook::Call{std::move(hook)})});
    return id;
}

void Runtime::RemoveHook(int id)
{
    std::erase_if(state.hooks,
                  [&](const Hook& h)
                  {
                      if (h.id != id)
                          return false;
                      h.call->removed = true;
                      return true;
                  });
}

void Runtime::SetPhysicsSimulator(IPhysicsSimulator* simulator)
{
    state.simulator = simulator;
}

void Runtime::SetFocus(bool focused)
{
    if (state.focused == focused)
        return;
    state.focused = focused;
    ForEachActiveComponent(
        [&](Component& c)
        {
            if (c.created_)
                ComponentCallbacks::Focus(c, focused);
        });
}

void Runtime::SetPause(bool paused)
{
    if (state.paused == paused)
        return;
    state.paused = paused;
    ForEachActiveComponent(
        [&](Component& c)
        {
            if (c.created_)
                ComponentCallbacks::Pause(c, paused);
        });
    if (paused)
        SaveSettings();  // the app may not come back from the background
}

bool Runtime::IsFocused()
{
    return state.focused;
}

bool Runtime::IsPaused()
{
    return state.paused;
}

void Runtime::Shutdown()
{
    mainThread = std::this_thread::get_id();
    // Objects go first, with their OnDisable and OnDestroy, while every service they may call still exists.
    SceneManager::Reset();
    Lifecycle::FreePending();
    RoutineScheduler::Instance().Clear();
    ComponentCallList::Instance().Clear();
    Lifecycle::Reset();
    MainThreadQueue::Clear();
    SetComponentCopier(nullptr);
    SaveSettings();
    // Hook ids keep counting so an id held from before the shutdown cannot remove a newer hook.
    const int nextHookId = state.nextHookId;
    for (const Hook& h : state.hooks)
        h.call->removed = true;
    state = RuntimeState{};
    state.nextHookId = nextHookId;
    Time::Reset();
}

bool Runtime::IsMainThread()
{
    return std::this_thread::get_id() == mainThread.load();
}

}  // namespace engine
