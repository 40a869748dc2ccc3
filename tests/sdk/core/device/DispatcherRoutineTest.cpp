/*
 * Checks the delayed actions and waiting routines that RoutineRunner carries from frame to frame.
 * The fixture puts a runner on a GameObject; a test starts routines on it and then steps Runtime
 * by hand in frames of equal length, so the frame in which a wait ends is known beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "sdk/core/device/RoutineRunner.h"
#include "sdk/core/device/RoutineUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{
namespace
{

// The waits below are 0.25 and 0.35 seconds, halfway between two frames, so rounding cannot shift
// the frame in which they end.
constexpr float kFrame = 0.1f;

class DispatcherRoutineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        runner = engine::GameObject::Create("Tarvel")->AddComponent<RoutineRunner>();
    }
    void TearDown() override
    {
        engine::Runtime::Shutdown();
        Tarvel::Reset();
    }

    RoutineRunner* runner = nullptr;
};

TEST_F(DispatcherRoutineTest, DelayedActionUsesRealTimeAndCanBeStopped)
{
    engine::Time::SetTimeScale(0.0f);  // game time stands still; the delay must not
    int calls = 0;
    IRoutineRunner& routines = *runner;
    routines.Run(0.35f, [&] { ++calls; });
    // Adding 100 makes a stopped action that still ran stand out: calls would be 101, not 1.
    engine::RoutineHandle stopped = routines.Run(0.35f, [&] { calls += 100; });
    routines.Stop(stopped);
    engine::RoutineHandle empty;
    routines.Stop(empty);  // ignored

    // Three frames make 0.3 seconds, short of 0.35; the next two go past it.
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_EQ(calls, 0);
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(calls, 1);
}

TEST_F(DispatcherRoutineTest, WaitWhileEndsOnTheConditionOrTheTimeout)
{
    bool ready = false;
    std::vector<std::string> ended;
    runner->Run(RoutineUtility::WaitWhile(
        10.0f, [&] { return ready; }, [&] { ended.push_back("condition"); }));
    runner->Run(RoutineUtility::WaitWhile(
        0.25f, [] { return false; }, [&] { ended.push_back("timeout"); }));
    // 0.2 seconds is still below the 0.25 timeout, and the other wait has 10 seconds, so it can
    // end only through ready.
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_TRUE(ended.empty());
    engine::Runtime::RunFrames(2, kFrame);
    EXPECT_EQ(ended, (std::vector<std::string>{"timeout"}));
    ready = true;
    engine::Runtime::Frame(kFrame);
    EXPECT_EQ(ended, (std::vector<std::string>{"timeout", "condition"}));
}

TEST_F(DispatcherRoutineTest, WaitWithoutBackgroundTimeCountsOnlyForegroundFrames)
{
    std::vector<float> ticks;
    runner->Run(
        RoutineUtility::WaitWithoutBackgroundTime(0.35f, [&](float counted) { ticks.push_back(counted); }));
    engine::Runtime::RunFrames(2, kFrame);
    // Lost focus and pause are tried one after the other, and neither set of five frames may
    // produce a tick.
    engine::Runtime::SetFocus(false);
    engine::Runtime::RunFrames(5, kFrame);
    engine::Runtime::SetFocus(true);
    engine::Runtime::SetPause(true);
    engine::Runtime::RunFrames(5, kFrame);
    engine::Runtime::SetPause(false);
    EXPECT_EQ(ticks.size(), 2u);
    engine::Runtime::RunFrames(5, kFrame);
    // Two ticks before the break and two after it make 0.4 seconds, the first total past 0.35; the
    // remaining three frames add nothing.
    ASSERT_EQ(ticks.size(), 4u);  // ends once 0.35 s were counted
    EXPECT_NEAR(ticks.back(), 0.4f, 1e-5f);
}

// Both parameters are references kept in the coroutine's frame, so the waiter and the flag must
// outlive the routine.
engine::Routine WaitThenMark(RoutineUtility::RealtimeWaiter& waiter, bool& done)
{
    co_await waiter.Wait();
    done = true;
}

TEST_F(DispatcherRoutineTest, SkipEndsARealTimeWaitAtOnce)
{
    RoutineUtility::RealtimeWaiter waiter(100.0f);
    bool done = false;
    runner->Run(WaitThenMark(waiter, done));
    engine::Runtime::RunFrames(3, kFrame);
    EXPECT_FALSE(done);
    // With 100 seconds to wait, the frames run here could not end it; after Skip, one frame is
    // enough for the routine to go on.
    RoutineUtility::Skip(waiter);
    engine::Runtime::Frame(kFrame);
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace tarvel
