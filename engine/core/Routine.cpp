/*
 * Connects coroutine frames to RoutineScheduler. A Routine owns its frame until Release hands it
 * over; awaiting one stores the parent as the child's continuation and moves control into the
 * child, whose final suspend moves it back. The wait types register the handle of the frame that
 * awaited them, so a later resume enters the innermost routine directly.
 */
#include "engine/core/Routine.h"

#include "engine/core/RoutineScheduler.h"

namespace engine
{

Routine& Routine::operator=(Routine&& other) noexcept
{
    if (this != &other)
    {
        // The frame held so far must go first, as overwriting the handle would leak it.
        if (handle_)
            handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine()
{
    // The handle is empty after Release or a move, so a frame handed over is not destroyed twice.
    if (handle_)
        handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent)
{
    handle_.promise().continuation = parent;
    return handle_;  // the child runs now, on this routine's record
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept
{
    // A failed or stopped routine does not hand control back to its parent: the whole routine ends.
    if (h.promise().continuation && !RoutineScheduler::Instance().CurrentFailed())
        return h.promise().continuation;
    // With nothing to resume, control returns to RoutineScheduler::Resume, which then finishes the
    // record.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception()
{
    RoutineScheduler::Instance().Fail();
}

void WaitFrame::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::Frame, h);
}
void WaitEndOfFrame::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::EndOfFrame, h);
}
void WaitPhysicsStep::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::PhysicsStep, h);
}
void WaitSeconds::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::Seconds, h, seconds);
}
void WaitRealSeconds::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::RealSeconds, h, seconds);
}
void WaitUntil::await_suspend(std::coroutine_handle<> h) const
{
    // The record gets its own copy of the predicate; the 0 fills the seconds, unused here.
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::Until, h, 0, predicate);
}
void WaitWhile::await_suspend(std::coroutine_handle<> h) const
{
    RoutineScheduler::Instance().Suspend(RoutineScheduler::Wait::While, h, 0, predicate);
}

}  // namespace engine
