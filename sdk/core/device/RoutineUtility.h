// RoutineUtility: small timed routines of the SDK (delayed calls, waits with a timeout, foreground-only
// waits).
#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"

namespace tarvel
{

class RoutineUtility
{
public:
    // A real-time wait that Skip can end early: co_await waiter.Wait().
    class RealtimeWaiter
    {
    public:
        explicit RealtimeWaiter(float seconds);
        engine::Routine Wait();  // ends after the seconds of unscaled time, or at once after Skip
        bool IsSkipped() const { return *skipped_; }

    private:
        friend class RoutineUtility;
        float seconds_;
        std::shared_ptr<bool> skipped_;
    };

    // Waits delay seconds of real time (unaffected by the time scale), then calls method if given.
    static engine::Routine CallMethodWithDelay(float delay, std::function<void()> method);
    static engine::RoutineHandle StartRoutineWithDelay(engine::Component& runner, float delay,
                                                       std::function<void()> method);
    // Ends in the first frame where condition holds or timeout real seconds have passed; then onCompleted.
    static engine::Routine WaitWhile(float timeout, std::function<bool()> condition,
                                     std::function<void()> onCompleted);
    // Counts real time only while focused and not paused; onTick gets the seconds counted so far.
    static engine::Routine WaitWithoutBackgroundTime(float time, std::function<void(float)> onTick);
    static void Skip(RealtimeWaiter& waiter);
};

}  // namespace tarvel
