// Routine: a C++20 coroutine owned by a component; co_await one of the waits below to pause it.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace engine
{

class Routine
{
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    Handle Release() { return std::exchange(handle_, {}); }
    bool Valid() const { return static_cast<bool>(handle_); }

    // Awaiting a routine runs it to its end (used for nested routines such as a showcase): the child
    // starts at once, resumes in the phases it waits for, and the parent continues in the step it ends.
    bool await_ready() const noexcept { return !handle_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    void await_resume() const noexcept {}

    // Promise: what the routine waits for is recorded here and read by the scheduler.
    struct promise_type
    {
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        std::coroutine_handle<> continuation;  // parent awaiting this routine
        uint64_t routineId = 0;                // scheduler id of the top-level routine
    };

private:
    Handle handle_{};
};

// Waits. Each suspends the current routine; the scheduler resumes it in the named phase of the frame.
// Frame, seconds and predicate waits resume in the routine phase after OnUpdate, never in the frame (or
// pass) that began them. WaitRealSeconds follows the unscaled frame clock, so headless runs stay exact.
struct WaitFrame  // the next frame's routine phase (after updates)
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame  // this frame's end, after rendering
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitPhysicsStep  // after the next simulation step (one that begins after the wait) and its contacts
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds  // scaled game time (a time scale of 0 holds it)
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
struct WaitRealSeconds  // unscaled real time
{
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// g++ 12 destroys a callable temporary inside a co_await expression twice, so a predicate written in
// place must not own anything: capture by reference or pointer, or build the wait as a named local.
template <class F>
concept InPlacePredicate = std::is_trivially_destructible_v<F> && std::is_invocable_r_v<bool, F&>;

struct WaitUntil  // tested once per frame in the routine phase
{
    template <InPlacePredicate F>
    WaitUntil(F f) : predicate(std::move(f))
    {
    }
    // For a predicate that owns state: only as a named local, then co_await the local.
    static WaitUntil Owning(std::function<bool()> f) { return WaitUntil(std::move(f), 0); }
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    WaitUntil(std::function<bool()> f, int) : predicate(std::move(f)) {}
};
struct WaitWhile
{
    template <InPlacePredicate F>
    WaitWhile(F f) : predicate(std::move(f))
    {
    }
    // For a predicate that owns state: only as a named local, then co_await the local.
    static WaitWhile Owning(std::function<bool()> f) { return WaitWhile(std::move(f), 0); }
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate(); }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}

private:
    WaitWhile(std::function<bool()> f, int) : predicate(std::move(f)) {}
};

}  // namespace engine
