/*
 * Checks that WorkerPool::ParallelFor runs each index of a batch exactly once and returns after
 * the last piece is done, also when batches are nested or started from several threads. The
 * results are read with no locking after the call, so the tests depend on that return.
 */
#include "engine/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

namespace engine
{
namespace
{

TEST(WorkerPoolTest, EveryPieceRunsOnceAndIsDoneOnReturn)
{
    for (const size_t count : {size_t{0}, size_t{1}, size_t{2}, size_t{7}, size_t{1000}})
    {
        std::vector<int> runs(count, 0);  // each piece writes only its own slot
        // A missed piece would leave 0 and a repeated one 2. With a count of 0 the callback must
        // not run, since there is no slot to write.
        WorkerPool::ParallelFor(count, [&](size_t i) { ++runs[i]; });
        for (size_t i = 0; i < count; ++i)
            EXPECT_EQ(runs[i], 1) << "piece " << i << " of " << count;
    }
}

TEST(WorkerPoolTest, ANestedBatchRunsOnItsCallerAlone)
{
    std::vector<std::vector<std::thread::id>> inner(4);
    WorkerPool::ParallelFor(inner.size(),
                            [&](size_t i)
                            {
                                const std::thread::id self = std::this_thread::get_id();
                                inner[i].resize(8);
                                WorkerPool::ParallelFor(8, [&](size_t k) { inner[i][k] = self; });
                                for (const std::thread::id id : inner[i])
                                    EXPECT_EQ(id, self);
                            });
}

TEST(WorkerPoolTest, BatchesFromSeveralThreadsAtOnceAllFinish)
{
    std::atomic<long> sum{0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back(
            [&]
            {
                for (int round = 0; round < 50; ++round)
                    WorkerPool::ParallelFor(16, [&](size_t i) { sum += static_cast<long>(i); });
            });
    for (std::thread& caller : callers)
        caller.join();
    // Indices 0 to 15 add up to 120, so 4 callers of 50 rounds give 24000.
    EXPECT_EQ(sum.load(), 4L * 50 * (15 * 16 / 2));
}

}  // namespace
}  // namespace engine
