/*
 * Turns work into plain actions for the engine's main-thread queue. Actions need no component,
 * while a queued routine looks for the dispatcher when its turn comes and is started on it. The
 * dispatcher in use sits in an atomic pointer, claimed in OnCreate and released in OnDestroy.
 */
#include "sdk/core/device/MainThreadDispatcher.h"

#include "engine/reflect/TypeRegistry.h"

#include <atomic>
#include <exception>
#include <memory>

#include "engine/core/MainThreadQueue.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

std::atomic<MainThreadDispatcher*> instance{nullptr};

}  // namespace

void MainThreadDispatcher::Enqueue(std::function<void()> action)
{
    // Calling an empty std::function throws, so an empty action is not queued.
    if (!action)
        return;
    engine::MainThreadQueue::Enqueue(std::move(action));
}

void MainThreadDispatcher::Enqueue(engine::Routine routine)
{
    if (!routine.Valid())
        return;
    // The queue holds copyable actions; the routine travels in a shared box.
    auto box = std::make_shared<engine::Routine>(std::move(routine));
    engine::MainThreadQueue::Enqueue(
        [box]
        {
            // Looked up when the action runs, not when it is queued, so a dispatcher created in
            // between is used and one destroyed in between is not touched.
            MainThreadDispatcher* dispatcher = Instance();
            if (!dispatcher)
            {
                Tarvel::Logger().LogError(
                    "MainThreadDispatcher: no dispatcher exists; queued routine dropped");
                return;
            }
            // Moves the routine out of the box, so this action is good for one run only.
            dispatcher->StartRoutine(std::move(*box));
        });
}

// The main thread must not block on the returned future: the action runs on that same thread and
// could not start.
std::future<void> MainThreadDispatcher::EnqueueAsync(std::function<void()> action)
{
    auto promise = std::make_shared<std::promise<void>>();
    std::future<void> future = promise->get_future();
    engine::MainThreadQueue::Enqueue(
        [promise, action = std::move(action)]
        {
            try
            {
                // An empty action still completes the future, so a waiting caller is not left
                // hanging.
                if (action)
                    action();
                promise->set_value();
            }
            catch (...)
            {
                promise->set_exception(std::current_exception());
            }
        });
    return future;
}

MainThreadDispatcher* MainThreadDispatcher::Instance()
{
    return instance.load(std::memory_order_acquire);
}

bool MainThreadDispatcher::Exists()
{
    return instance.load(std::memory_order_acquire) != nullptr;
}

void MainThreadDispatcher::OnCreate()
{
    MainThreadDispatcher* expected = nullptr;
    // The exchange succeeds only while the pointer is null, which keeps the first dispatcher
    // registered.
    if (!instance.compare_exchange_strong(expected, this, std::memory_order_acq_rel))
        Tarvel::Logger().LogWarning(
            "MainThreadDispatcher: a second dispatcher was created; the first stays in use");
}

void MainThreadDispatcher::OnDestroy()
{
    MainThreadDispatcher* expected = this;
    // Clears the pointer only if it holds this object, so destroying a second dispatcher leaves
    // the first registered.
    instance.compare_exchange_strong(expected, nullptr, std::memory_order_acq_rel);
}

void MainThreadDispatcher::Reflect(engine::TypeBuilder<MainThreadDispatcher>& t)
{
    t.Name("tarvel::MainThreadDispatcher").Base<engine::Component>();
}

}  // namespace tarvel
