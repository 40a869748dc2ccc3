#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/base/ManualClock.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/AppState.h"
#include "sdk/core/device/EngineEventsDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/Natives.h"
#include "vendors/apputility/AppStateListenerStandIn.h"

namespace tarvel
{
namespace
{

class AppStateTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Runtime, Clock, Natives, AppState and Tarvel keep process-wide state, so it is cleared
        // here as well as in TearDown, whatever ran earlier in the same process.
        engine::Runtime::Shutdown();
        engine::Clock::Install(&clock);
        vendors::Natives::Install(listener);
        AppState::Reset();
        Tarvel::Logger().SetLogLevel(LogLevel::Info);  // created before any capture; info lines checked
    }
    void TearDown() override
    {
        AppState::Reset();
        Tarvel::Reset();
        engine::Runtime::Shutdown();
        vendors::Natives::Reset();
        // Clock was given a plain pointer to a member of this fixture, so it has to be taken out
        // before the fixture is destroyed.
        engine::Clock::Install(nullptr);
    }

    // A background spell reported by the platform from its own thread.
    void Spell(double enterAt, double leaveAt)
    {
        // The clock is set before each report because the length of a spell comes from the clock
        // readings at the two reports: Spell(10, 15) adds 5 seconds.
        clock.SetMonotonicSeconds(enterAt);
        listener->FireBackgroundOnOtherThread();
        clock.SetMonotonicSeconds(leaveAt);
        listener->FireForegroundOnOtherThread();
    }

    engine::ManualClock clock;
    std::shared_ptr<vendors::AppStateListenerStandIn> listener =
        std::make_shared<vendors::AppStateListenerStandIn>();
};

TEST_F(AppStateTest, BackgroundSpellsFromAnotherThreadAreSubtracted)
{
    AppState::Initialize();
    Spell(10.0, 15.0);
    Spell(20.0, 27.0);
    clock.SetMonotonicSeconds(100.0);
    // The spells last 15 - 10 = 5 and 27 - 20 = 7 seconds, 12 together, which leaves 100 - 12 = 88
    // in the foreground.
    EXPECT_FLOAT_EQ(AppState::TimeInBackground(), 12.0f);
    EXPECT_FLOAT_EQ(AppState::RealtimeSinceStartupWithoutBackground(), 88.0f);
}

TEST_F(AppStateTest, RepeatedOrUnpairedForegroundCountsNothingTwice)
{
    AppState::Initialize();
    clock.SetMonotonicSeconds(5.0);
    listener->FireForegroundOnOtherThread();  // no background before it
    Spell(10.0, 15.0);
    // Moving the clock on makes a double count visible: if the spell's start at 10 were still in
    // use, this report would add another 20 seconds to the 5.
    clock.SetMonotonicSeconds(30.0);
    listener->FireForegroundOnOtherThread();  // the same spell reported again
    EXPECT_FLOAT_EQ(AppState::TimeInBackground(), 5.0f);
}

TEST_F(AppStateTest, WallClockChangesDoNotCount)
{
    AppState::Initialize();
    clock.SetMonotonicSeconds(10.0);
    listener->FireBackgroundOnOtherThread();
    // Three hours, at ten million ticks to the second. Only the monotonic clock may count, and it
    // moves from 10 to 12.
    clock.SetUtcNowTicks(clock.UtcNowTicks() + 3 * 3600 * 10'000'000LL);  // the user moves the clock
    clock.SetUtcOffsetMinutes(60);                                        // and daylight saving starts
    clock.SetMonotonicSeconds(12.0);
    listener->FireForegroundOnOtherThread();
    EXPECT_FLOAT_EQ(AppState::TimeInBackground(), 2.0f);
}

TEST_F(AppStateTest, PublicEventsArriveOnTheMainThreadInALaterFrame)
{
    AppState::Initialize();
    std::vector<std::string> seen;
    AppState::OnBackground().Add(
        [&] { seen.push_back(engine::Runtime::IsMainThread() ? "bg main" : "bg other"); });
    AppState::OnForeground().Add(
        [&]
        {
            // The time fields are already updated when the event runs.
            seen.push_back(std::string(engine::Runtime::IsMainThread() ? "fg main " : "fg other ") +
                           std::to_string(static_cast<int>(AppState::TimeInBackground())));
        });
    engine::Runtime::Frame(1.0f / 60.0f);  // makes this thread the main thread

    engine::LogCapture capture;
    Spell(1.0, 4.0);
    // Both reports have been made by now, yet no handler may run until the main thread has its
    // next frame.
    EXPECT_TRUE(seen.empty());
    engine::Runtime::Frame(1.0f / 60.0f);
    // One frame delivers both events in the order they were reported, and the 3 is the spell from
    // 1 to 4.
    EXPECT_EQ(seen, (std::vector<std::string>{"bg main", "fg main 3"}));
    EXPECT_EQ(capture.Texts(), (std::vector<std::string>{
                                   "Tarvel:I: AppStateListenerAndroid: App state: Background",
                                   "Tarvel:I: AppStateListenerAndroid: App state: Foreground",
                               }));
}

TEST_F(AppStateTest, InitializeOnceAndDisposeStopsTracking)
{
    AppState::Initialize();
    AppState::Initialize();
    // The second Initialize must not register with the listener again.
    EXPECT_EQ(listener->Calls().Count("setCallback"), 1u);

    int foregrounds = 0;
    AppState::OnForeground().Add([&] { ++foregrounds; });
    // Disposing comes before the spell, so its 8 seconds are not counted and the handler added
    // above is not called, even after a frame.
    AppState::Dispose();
    Spell(1.0, 9.0);
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(AppState::TimeInBackground(), 0.0f);
    EXPECT_EQ(foregrounds, 0);
}

TEST_F(AppStateTest, DestroyingTheEventsDispatcherDisposes)
{
    engine::GameObject* root = engine::GameObject::Create("Tarvel");
    auto* dispatcher = root->AddComponent<EngineEventsDispatcher>();
    // The shared_ptr is built on an empty owner, so it points at the component without owning it.
    // The component belongs to its GameObject, and the locator must not delete it.
    Tarvel::ServiceLocator().Bind<IEngineEventsDispatcher>().FromInstance(
        std::shared_ptr<IEngineEventsDispatcher>(std::shared_ptr<void>(), dispatcher));
    AppState::Initialize();

    // No frame runs between this and the spell, so tracking has to have stopped by the time
    // Destroy and UnBind return.
    engine::Object::Destroy(root);
    Tarvel::ServiceLocator().UnBind<IEngineEventsDispatcher>();
    Spell(1.0, 9.0);
    EXPECT_EQ(AppState::TimeInBackground(), 0.0f);
}

// Run under ThreadSanitizer: the platform thread writes the time fields while the main thread reads
// them and runs frames that deliver the events.
TEST_F(AppStateTest, CallbacksRaceTheMainThreadWithoutADataRace)
{
    AppState::Initialize();
    std::atomic<int> delivered{0};
    AppState::OnForeground().Add([&] { ++delivered; });
    AppState::OnBackground().Add([&] { ++delivered; });
    engine::Runtime::Frame(1.0f / 60.0f);

    engine::LogCapture quiet;
    constexpr int kSpells = 300;
    std::atomic<bool> done{false};
    std::thread platform(
        [&]
        {
            for (int i = 0; i < kSpells; ++i)
            {
                listener->FireBackground();
                // Nothing else moves the clock, so each spell is 0.01 seconds long however the two
                // threads interleave.
                clock.Advance(0.01);
                listener->FireForeground();
            }
            done = true;
        });
    float sum = 0.0f;
    while (!done)
    {
        sum += AppState::RealtimeSinceStartupWithoutBackground();
        engine::Runtime::Frame(1.0f / 60.0f);
    }
    platform.join();
    // The loop can end with reports still undelivered, since done may be set after its last frame.
    // With the thread joined, one more frame brings the count to two events for each spell.
    engine::Runtime::Frame(1.0f / 60.0f);
    EXPECT_EQ(delivered, 2 * kSpells);
    // 300 spells of 0.01 give 3 seconds; the tolerance allows for rounding while many small values
    // are added up.
    EXPECT_NEAR(AppState::TimeInBackground(), kSpells * 0.01f, 1e-3f);
    EXPECT_NEAR(AppState::RealtimeSinceStartupWithoutBackground(), 0.0f, 1e-3f);  // all time passed away
    EXPECT_TRUE(std::isfinite(sum));
}

}  // namespace
}  // namespace tarvel
