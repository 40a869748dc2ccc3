// MainThreadDispatcher: hands work from any thread to the main thread, run in order in a later frame.
#pragma once

#include <functional>
#include <future>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

// The queue itself is process-wide and lock-guarded (the engine's main-thread queue), so enqueueing never
// touches the component and is safe from native threads; the component is the owner of queued routines.
class MainThreadDispatcher : public engine::Component
{
public:
    static void Reflect(engine::TypeBuilder<MainThreadDispatcher>& t);
    // Any thread. Runs action on the main thread in a later frame, after the work queued before it.
    static void Enqueue(std::function<void()> action);
    // Any thread. Starts the routine on the dispatcher's object in a later frame (dropped with an
    // error when no dispatcher exists then).
    static void Enqueue(engine::Routine routine);
    // Any thread. The future is ready once the action has run (holding its exception, if it threw).
    static std::future<void> EnqueueAsync(std::function<void()> action);

    // The one dispatcher (main thread only); nullptr when none exists.
    static MainThreadDispatcher* Instance();
    static bool Exists();  // any thread

protected:
    void OnCreate() override;
    void OnDestroy() override;
};

}  // namespace tarvel
