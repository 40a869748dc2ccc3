/*
 * Checks that work handed over from other threads waits for a frame and then runs on the thread
 * that drives the frames, and that focus, pause and destruction reach their subscribers. The
 * fixture puts one dispatcher on a root object, and the tests move time on by hand with
 * Runtime::Frame, so they can look at the state before and after each frame. Tests that touch
 * shared locals from worker threads join those threads before reading. The engine events test
 * stands outside the fixture because it needs its own state before the component exists.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/device/EngineEventsDispatcher.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{
namespace
{

class DispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        // Made before a test starts a LogCapture, so that the logger's own start-up lines do not
        // land in it.
        Tarvel::Logger();
        root = engine::GameObject::Create("Tarvel");
        dispatcher = root->AddComponent<MainThreadDispatcher>();
        engine::Runtime::Frame(1.0f / 60.0f);  // this thread runs the frames
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
    }

    // Both pointers dangle once a test destroys root, which is why TearDown goes through the
    // runtime and not through them.
    engine::GameObject* root = nullptr;
    MainThreadDispatcher* dispatcher = nullptr;
};

TEST_F(DispatcherTest, WorkFromEightThreadsRunsOnTheMainThreadInOrderPerThread)
{
    constexpr int kThreads = 8;
    constexpr int kItems = 2000;
    std::vector<std::pair<int, int>> ran;  // (thread, item), touched only on the main thread
    bool allOnMain = true;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back(
            [&, t]
            {
                // t is captured by value because the loop outside moves on while this thread runs;
                // a reference would mix up the thread numbers.
                for (int i = 0; i < kItems; ++i)
                    MainThreadDispatcher::Enqueue(
                        [&, t, i]
                        {
                            // No lock is needed: the actions run one after another inside Frame,
                            // after every producer has been joined.
                            allOnMain = allOnMain && engine::Runtime::IsMainThread();
                            ran.emplace_back(t, i);
                        });
            });
    for (auto& thread : threads)
        thread.join();
    EXPECT_TRUE(ran.empty());  // nothing runs before a frame

    engine::Runtime::Frame(1.0f / 60.0f);
    ASSERT_EQ(ran.size(), static_cast<std::size_t>(kThreads * kItems));
    EXPECT_TRUE(allOnMain);
    // next[t] is the item expected from thread t. Threads may interleave freely, so (0,0), (3,0),
    // (0,1) passes, while (0,1) ahead of (0,0) stops at the assertion.
    std::vector<int> next(kThreads, 0);
    for (const auto& [t, i] : ran)
    {
        ASSERT_EQ(i, next[t]) << "thread " << t;
        ++next[t];
    }
}

TEST_F(DispatcherTest, WorkQueuedByQueuedWorkWaitsForALaterFrame)
{
    std::vector<std::string> ran;
    MainThreadDispatcher::Enqueue(
        [&]
        {
            ran.push_back("first");
            MainThreadDispatcher::Enqueue([&] { ran.push_back("second"); });
        });
    // This frame takes the outer action, which queues the inner one while the queue is being
    // worked off. The inner one has to stay behind, or work that queues itself again could keep a
    // frame from ending.
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first"}));
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "second"}));
}

TEST_F(DispatcherTest, EnqueueAsyncCompletesAfterTheActionRan)
{
    int value = 0;
    std::future<void> done;
    std::future<void> failed;
    std::thread vendor(
        [&]
        {
            done = MainThreadDispatcher::EnqueueAsync([&] { value = 42; });
            failed = MainThreadDispatcher::EnqueueAsync([] { throw std::runtime_error("vendor failure"); });
        });
    vendor.join();
    // A zero wait polls. A real wait would block this thread, which is the one that has to run the
    // frame that completes the future.
    EXPECT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::timeout);
    // Both actions run here. The exception must not leave Frame; it is stored and comes out of
    // failed.get() below.
    engine::Runtime::Frame(1.0f / 60.0f);
    ASSERT_EQ(done.wait_for(std::chrono::seconds(0)), std::future_status::ready);
    done.get();
    EXPECT_EQ(value, 42);
    EXPECT_THROW(failed.get(), std::runtime_error);
}

// The routine keeps a reference to steps across its suspension, so the vector has to outlive it.
engine::Routine TwoSteps(std::vector<std::string>& steps)
{
    steps.push_back("started");
    co_await engine::WaitFrame{};
    steps.push_back("resumed");
}

TEST_F(DispatcherTest, QueuedRoutineRunsOnTheDispatcherObject)
{
    std::vector<std::string> steps;
    // Calling TwoSteps on the other thread creates the routine without entering its body;
    // "started" appears in the first frame and "resumed" in the second.
    std::thread([&] { MainThreadDispatcher::Enqueue(TwoSteps(steps)); }).join();
    EXPECT_TRUE(steps.empty());
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"started"}));
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(steps, (std::vector<std::string>{"started", "resumed"}));

    // Without a dispatcher the routine has no owner: it is dropped with an error.
    steps.clear();
    MainThreadDispatcher::Enqueue(TwoSteps(steps));
    // The routine was queued while the dispatcher still existed, so this covers work that loses
    // its owner between queueing and the next frame.
    engine::Object::Destroy(root);
    EXPECT_FALSE(MainThreadDispatcher::Exists());
    engine::LogCapture capture;
    engine::Runtime::RunFrames(2);
    EXPECT_TRUE(steps.empty());
    EXPECT_TRUE(capture.Contains("queued routine dropped"));
}

TEST_F(DispatcherTest, InstanceIsTheOneDispatcher)
{
    EXPECT_TRUE(MainThreadDispatcher::Exists());
    EXPECT_EQ(MainThreadDispatcher::Instance(), dispatcher);
    engine::Object::Destroy(root);
    EXPECT_EQ(MainThreadDispatcher::Instance(), nullptr);
}

TEST(EngineEventsDispatcherTest, ReRaisesFocusPauseAndDestruction)
{
    engine::Runtime::Shutdown();
    // Set before the component is added, so a dispatcher that simply assumed focus at creation
    // would fail the first check.
    engine::Runtime::SetFocus(false);
    engine::GameObject* root = engine::GameObject::Create("Tarvel");
    auto* events = root->AddComponent<EngineEventsDispatcher>();
    EXPECT_FALSE(events->IsFocused());  // read from the application at creation

    std::vector<std::string> seen;
    events->OnFocus().Add([&](bool focused) { seen.push_back(focused ? "focus" : "blur"); });
    events->OnPause().Add([&](bool paused) { seen.push_back(paused ? "pause" : "resume"); });
    events->OnDispatcherDestroy().Add([&] { seen.push_back("destroy"); });
    engine::Runtime::SetFocus(true);
    EXPECT_TRUE(events->IsFocused());
    engine::Runtime::SetPause(true);
    EXPECT_TRUE(events->IsPaused());
    engine::Runtime::SetPause(false);
    // The destroy event is expected without another frame. The handlers refer to the local seen,
    // which is still alive here.
    engine::Object::Destroy(root);
    EXPECT_EQ(seen, (std::vector<std::string>{"focus", "pause", "resume", "destroy"}));
    engine::Runtime::Shutdown();
}

}  // namespace
}  // namespace tarvel
