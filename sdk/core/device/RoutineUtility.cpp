/*
 * Provides timed waits as coroutines measured in unscaled engine time, so slowing or pausing the
 * time scale does not stretch them. A wait either compares the clock with its start value or adds
 * up frame times. Early ending works through a flag shared between a waiter and its running wait.
 */
#include "sdk/core/device/RoutineUtility.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IEngineEventsDispatcher.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// The pointer is taken by value so that the coroutine keeps its own share of the flag and may
// outlive the waiter that made it.
engine::Routine WaitRealtimeOrSkip(float seconds, std::shared_ptr<bool> skipped)
{
    const float start = engine::Time::UnscaledTimeSinceStart();
    // A named awaiter: g++ 12 destroys a std::function temporary inside co_await twice.
    const auto elapsedOrSkipped = engine::WaitUntil::Owning(
        [start, seconds, skipped]
        { return *skipped || engine::Time::UnscaledTimeSinceStart() - start >= seconds; });
    co_await elapsedOrSkipped;
}

// Resolved each frame: the dispatcher is a component and may be gone by the next one.
bool IsInForeground()
{
    if (std::shared_ptr<IEngineEventsDispatcher> dispatcher =
            Tarvel::ServiceLocator().Resolve<IEngineEventsDispatcher>())
        return dispatcher->IsFocused() && !dispatcher->IsPaused();
    // Without a registered dispatcher, the engine's own focus and pause state decides.
    return engine::Runtime::IsFocused() && !engine::Runtime::IsPaused();
}

}  // namespace

// The flag is on the heap, so copies of a waiter share it and skipping one skips them all.
RoutineUtility::RealtimeWaiter::RealtimeWaiter(float seconds)
    : seconds_(seconds), skipped_(std::make_shared<bool>(false))
{
}

// Each call gives a wait of the full length, but a skipped waiter stays skipped, so its later
// waits end at once too.
engine::Routine RoutineUtility::RealtimeWaiter::Wait()
{
    return WaitRealtimeOrSkip(seconds_, skipped_);
}

engine::Routine RoutineUtility::CallMethodWithDelay(float delay, std::function<void()> method)
{
    co_await engine::WaitRealSeconds{delay};
    if (method)
        method();
}

engine::RoutineHandle RoutineUtility::StartRoutineWithDelay(engine::Component& runner, float delay,
                                                            std::function<void()> method)
{
    return runner.StartRoutine(CallMethodWithDelay(delay, std::move(method)));
}

engine::Routine RoutineUtility::WaitWhile(float timeout, std::function<bool()> condition,
                                          std::function<void()> onCompleted)
{
    const float start = engine::Time::UnscaledTimeSinceStart();
    // Waits while the condition is false. The condition is tested before any frame is awaited, so
    // one that already holds completes without a delay. An empty condition counts as false and
    // uses up the whole timeout. onCompleted runs in either case and is not told which one ended
    // the wait.
    while (!(condition && condition()) && engine::Time::UnscaledTimeSinceStart() - start < timeout)
        co_await engine::WaitFrame{};
    if (onCompleted)
        onCompleted();
}

engine::Routine RoutineUtility::WaitWithoutBackgroundTime(float time, std::function<void(float)> onTick)
{
    float counted = 0.0f;
    while (counted < time)
    {
        co_await engine::WaitFrame{};
        if (!IsInForeground())
            continue;
        // The last tick can pass the target: with time 1 and frames of 0.4 seconds, onTick gets
        // 0.4, 0.8 and 1.2.
        counted += engine::Time::UnscaledDeltaTime();
        if (onTick)
            onTick(counted);
    }
}

void RoutineUtility::Skip(RealtimeWaiter& waiter)
{
    *waiter.skipped_ = true;
}

}  // namespace tarvel
