/*
 * Turns the platform's background and foreground reports into a running total of background
 * seconds and two main-thread events. A report arrives on the platform's thread, updates the time
 * fields under the mutex, then queues the matching event for the main thread. Reports are received
 * only after Initialize; Dispose ends the subscriptions but keeps the total, while Reset clears
 * the handlers and times as well.
 */
#include "sdk/core/device/AppState.h"

#include <memory>
#include <mutex>
#include <optional>

#include "engine/base/Clock.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/AppStateListenerAndroid.h"
#include "sdk/core/device/IEngineEventsDispatcher.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

struct State
{
    std::mutex mutex;  // guards the two time fields, written on the platform's thread
    std::optional<double> lastBackgroundEnterTime;  // monotonic seconds
    float timeInBackground = 0.0f;                  // seconds, summed over the process

    // Main thread only.
    std::unique_ptr<IAppStateListener> appStateListener;
    engine::ListenerId backgroundSubscription = 0;
    engine::ListenerId foregroundSubscription = 0;
    engine::Event<> onForeground;
    engine::Event<> onBackground;
};

// Built on first use; C++ guarantees a single construction even when the native and main threads
// arrive together.
State& GetState()
{
    static State state;
    return state;
}

}  // namespace

void AppState::Initialize()
{
    State& state = GetState();
    // Dispose leaves the listener in place, so after it this check still returns early; only Reset
    // lets Initialize subscribe again.
    if (state.appStateListener)
        return;
    // The callbacks log from the platform's thread: the logger must exist before they can arrive.
    Tarvel::Logger();
    state.appStateListener = std::make_unique<AppStateListenerAndroid>();
    state.backgroundSubscription = state.appStateListener->OnBackground().Add(&AppState::OnAppBackground);
    state.foregroundSubscription = state.appStateListener->OnForeground().Add(&AppState::OnAppForeground);
    // Dispose is idempotent, so the subscription never needs undoing.
    if (std::shared_ptr<IEngineEventsDispatcher> dispatcher =
            Tarvel::ServiceLocator().Resolve<IEngineEventsDispatcher>())
        dispatcher->OnDispatcherDestroy().Add(&AppState::Dispose);
}

engine::Event<>& AppState::OnForeground()
{
    return GetState().onForeground;
}

engine::Event<>& AppState::OnBackground()
{
    return GetState().onBackground;
}

float AppState::RealtimeSinceStartupWithoutBackground()
{
    const float realtime = engine::Clock::Current().RealtimeSinceStartup();
    return realtime - TimeInBackground();
}

// Counts finished spells only: the current one is added when the foreground report arrives.
float AppState::TimeInBackground()
{
    State& state = GetState();
    std::lock_guard lock(state.mutex);
    return state.timeInBackground;
}

void AppState::OnAppBackground()
{
    State& state = GetState();
    {
        std::lock_guard lock(state.mutex);
        state.lastBackgroundEnterTime = engine::Clock::Current().MonotonicSeconds();
    }
    // Queued after the lock is released: a handler that calls TimeInBackground takes the same
    // non-recursive mutex and would deadlock if it ran under it.
    MainThreadDispatcher::Enqueue([] { GetState().onBackground.Invoke(); });
}

void AppState::OnAppForeground()
{
    State& state = GetState();
    {
        std::lock_guard lock(state.mutex);
        if (state.lastBackgroundEnterTime)
        {
            // Entering at 100.0 and returning at 130.5 adds 30.5 seconds; a foreground report with
            // no recorded entry adds nothing.
            const double spell = engine::Clock::Current().MonotonicSeconds() - *state.lastBackgroundEnterTime;
            if (spell > 0.0)
                state.timeInBackground += static_cast<float>(spell);
            state.lastBackgroundEnterTime.reset();  // a repeated foreground report must not count it twice
        }
    }
    MainThreadDispatcher::Enqueue([] { GetState().onForeground.Invoke(); });
}

void AppState::Dispose()
{
    State& state = GetState();
    if (state.appStateListener)
    {
        state.appStateListener->OnBackground().Remove(state.backgroundSubscription);
        state.appStateListener->OnForeground().Remove(state.foregroundSubscription);
    }
    state.backgroundSubscription = 0;
    state.foregroundSubscription = 0;
}

void AppState::Reset()
{
    State& state = GetState();
    // Must come before the listener is released, because removing the subscriptions goes through
    // it.
    Dispose();
    state.appStateListener.reset();
    state.onForeground.Clear();
    state.onBackground.Clear();
    std::lock_guard lock(state.mutex);
    state.lastBackgroundEnterTime.reset();
    state.timeInBackground = 0.0f;
}

}  // namespace tarvel
