/*
 * Keeps a mutex-guarded list of actions that any thread may add to and that Drain runs in the
 * order they were added. The lock covers access to the list but not the running actions, so an
 * action can itself call Enqueue, and one that throws is logged without stopping the rest.
 */
#include "engine/core/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace engine
{

namespace
{
std::mutex queueMutex;
std::vector<std::function<void()>> queued;
}  // namespace

void MainThreadQueue::Enqueue(std::function<void()> action)
{
    // Calling an empty function would throw std::bad_function_call in Drain, so it is dropped
    // here.
    if (!action)
        return;
    std::lock_guard lock(queueMutex);
    queued.push_back(std::move(action));
}

void MainThreadQueue::Drain()
{
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard lock(queueMutex);
        batch.swap(queued);
    }
    // Work queued by these actions waits for the next drain, so a self-feeding action cannot stall a frame.
    for (auto& action : batch)
    {
        try
        {
            action();
        }
        catch (const std::exception& e)
        {
            Log::Error(std::string("MainThreadQueue: a queued action threw: ") + e.what());
        }
        catch (...)
        {
            Log::Error("MainThreadQueue: a queued action threw");
        }
    }
}

size_t MainThreadQueue::Pending()
{
    std::lock_guard lock(queueMutex);
    return queued.size();
}

void MainThreadQueue::Clear()
{
    std::lock_guard lock(queueMutex);
    queued.clear();
}

}  // namespace engine
