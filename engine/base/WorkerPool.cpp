/*
 * Spreads a batch of indexed calls over the calling thread and a lazily started set of helpers.
 * Threads claim indices from a shared atomic counter, so faster ones simply take more. The pool's
 * mutex guards which batch is open and how many helpers are in it, and the caller leaves only once
 * that number is zero.
 */
#include "engine/base/WorkerPool.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine
{

namespace
{
thread_local bool insideTask = false;

struct Batch
{
    const std::function<void(size_t)>* task = nullptr;
    size_t count = 0;
    std::atomic<size_t> next{0};
};

void RunPieces(Batch& batch)
{
    // Saved and restored because a nested batch also runs through here, and its end must not clear
    // the flag for the outer task.
    const bool outer = insideTask;
    insideTask = true;
    for (size_t i = batch.next.fetch_add(1); i < batch.count; i = batch.next.fetch_add(1))
        (*batch.task)(i);
    insideTask = outer;
}

class Pool
{
public:
    // Never destroyed: a read ahead may still use it while the process exits, and the helpers, idle by then,
    // end with it.
    static Pool& Instance()
    {
        static Pool* const pool = new Pool;
        return *pool;
    }

    // False when another batch holds the helpers.
    bool Run(Batch& batch)
    {
        {
            std::lock_guard lock(mutex_);
            if (batch_ != nullptr)
                return false;
            if (threads_.empty())
                for (int i = 0; i < WorkerPool::kWorkers; ++i)
                    threads_.emplace_back([this] { Serve(); });
            batch_ = &batch;
            ++generation_;
        }
        wake_.notify_all();
        RunPieces(batch);
        std::unique_lock lock(mutex_);
        // The batch lives on the caller's stack, so it is closed to newcomers first and then
        // waited on until the last helper has let go of it.
        batch_ = nullptr;  // a helper waking late finds nothing to join
        idle_.wait(lock, [&] { return busy_ == 0; });
        return true;
    }

private:
    Pool() = default;

    void Serve()
    {
        unsigned long seen = 0;
        std::unique_lock lock(mutex_);
        for (;;)
        {
            // The generation check stops a helper that has finished its share from rejoining the
            // same batch while it is still open.
            wake_.wait(lock, [&] { return batch_ != nullptr && generation_ != seen; });
            seen = generation_;
            Batch& batch = *batch_;
            ++busy_;
            lock.unlock();
            RunPieces(batch);
            lock.lock();
            if (--busy_ == 0)
                idle_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::thread> threads_;
    Batch* batch_ = nullptr;
    unsigned long generation_ = 0;
    int busy_ = 0;
};
}  // namespace

void WorkerPool::ParallelFor(size_t count, const std::function<void(size_t)>& task)
{
    Batch batch;
    batch.task = &task;
    batch.count = count;
    // The flag is tested before the pool is touched; zero or one piece also skips the helpers, and
    // a count of zero makes no call.
    if (count > 1 && !insideTask && Pool::Instance().Run(batch))
        return;
    RunPieces(batch);
}

}  // namespace engine
