/*
 * Tests that MainThreadQueue runs actions from other threads on the main thread, in each
 * producer's own order, and that a frame leaves actions queued during its drain for the next one.
 * Runtime::Frame does the draining.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/Runtime.h"
#include "tests/engine/core/CoreFixture.h"

using namespace engine;

namespace
{

class MainThreadQueueTest : public coretest::CoreFixture
{
};

TEST_F(MainThreadQueueTest, EightProducersKeepTheirOwnOrderAndRunOnTheMainThread)
{
    constexpr int kThreads = 8;
    constexpr int kPerThread = 2000;
    // One list per producer, sized up front. No lock is needed as long as the actions run on the
    // main thread alone, which offMainThread checks.
    std::vector<std::vector<int>> seen(kThreads);
    std::atomic<bool> offMainThread{false};
    std::vector<std::thread> producers;
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back(
            [&, t]
            {
                for (int i = 0; i < kPerThread; ++i)
                    MainThreadQueue::Enqueue(
                        [&, t, i]
                        {
                            if (!Runtime::IsMainThread())
                                offMainThread = true;
                            seen[t].push_back(i);
                        });
            });
    // Frames run while the producers are still enqueueing.
    while (MainThreadQueue::Pending() == 0)
        std::this_thread::yield();
    for (int frame = 0; frame < 5; ++frame)
        Runtime::Frame(1.0f / 120.0f);
    for (auto& p : producers)
        p.join();
    // With the producers joined nothing more can arrive, so this frame has to run whatever is left
    // of the 16,000 actions.
    Runtime::Frame(1.0f / 120.0f);

    EXPECT_FALSE(offMainThread);
    EXPECT_EQ(MainThreadQueue::Pending(), 0u);
    for (int t = 0; t < kThreads; ++t)
    {
        ASSERT_EQ(seen[t].size(), static_cast<size_t>(kPerThread)) << "thread " << t;
        for (int i = 0; i < kPerThread; ++i)
            ASSERT_EQ(seen[t][i], i) << "thread " << t;
    }
}

TEST_F(MainThreadQueueTest, ActionQueuedWhileDrainingWaitsForTheNextFrame)
{
    int runs = 0;
    MainThreadQueue::Enqueue(
        [&]
        {
            // Were the inner action run in the same drain, runs would already be 2 after the first
            // frame.
            ++runs;
            MainThreadQueue::Enqueue([&] { ++runs; });
        });
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(runs, 1);
    Runtime::Frame(1.0f / 120.0f);
    EXPECT_EQ(runs, 2);
}

}  // namespace
