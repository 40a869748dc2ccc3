/*
 * Drives the timers by hand through Step with chosen time steps and checks which callbacks run,
 * how often and in what order. Callbacks leave their trace in the fixture's journal or in local
 * variables. The timers are static state shared between tests, so the fixture clears them before
 * and after each of its tests. One test instead hooks the timers into the engine's frame and
 * compares them with a component's update, and the last one checks a date conversion that needs no
 * fixture.
 */
#include "game/utils/TimerExtension.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/LogCapture.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"

namespace
{

using game::TimerExtension;
using Journal = std::vector<std::string>;

class TimerExtensionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        TimerExtension::Clear();
    }
    void TearDown() override
    {
        // Pending callbacks may point at this fixture or at a finished test's locals, so they must
        // go before anything can step them again.
        TimerExtension::Clear();
        engine::Runtime::Shutdown();  // the objects a test made go with the world
    }

    Journal journal;
    // The action copies the text but reaches the journal through this fixture, so it is valid only
    // while the fixture lives.
    TimerExtension::Action Note(std::string text)
    {
        return [this, text]
        {
            journal.push_back(text);
        };
    }
};

TEST_F(TimerExtensionTest, NextFrameRunsPendingActionsLastFirstAndNestedOnesAStepLater)
{
    TimerExtension::NextFrame(Note("a"));
    TimerExtension::NextFrame(
        [this]
        {
            journal.push_back("b");
            TimerExtension::NextFrame(Note("c"));
            TimerExtension::NextFrame(Note("d"));
        });
    TimerExtension::Step(0.1f);
    EXPECT_EQ(journal, (Journal{"b", "a"}));
    TimerExtension::NextFrame(Note("e"));  // scheduled later in the same frame: above c and d
    journal.clear();
    TimerExtension::Step(0.1f);
    // The two nested actions run in the order they were scheduled, unlike a and b above.
    EXPECT_EQ(journal, (Journal{"e", "c", "d"}));
}

TEST_F(TimerExtensionTest, AThrowingCallbackIsLoggedAndTheOthersStillRun)
{
    engine::LogCapture log;
    TimerExtension::NextFrame(Note("a"));
    // Scheduled after a, so it throws first; a in the journal shows that the pass went on.
    TimerExtension::NextFrame([] { throw std::runtime_error("boom"); });
    TimerExtension::Delay(0.0f, [] { throw std::runtime_error("late"); });
    TimerExtension::Delay(0.0f, Note("delay"));
    TimerExtension::Step(0.1f);
    EXPECT_EQ(journal, (Journal{"a", "delay"}));
    EXPECT_TRUE(log.Contains("boom"));
    EXPECT_TRUE(log.Contains("late"));
}

TEST_F(TimerExtensionTest, DelaysCountScaledTimeAndRunOnce)
{
    struct Case
    {
        float delay;
        float dt;
        int steps;
        int runs;
    } cases[] = {
        {0.0f, 0.0f, 1, 1},   // zero runs at the next step, even with time stopped
        {1.0f, 0.0f, 50, 0},  // time stopped: never
        {1.0f, 0.25f, 3, 0}, {1.0f, 0.25f, 4, 1}, {1.0f, 0.25f, 9, 1},
    };
    for (const Case& c : cases)
    {
        // A case that did not fire leaves a delay holding a reference to its own runs, which is
        // gone by the next round; stepping it would write to a dead variable.
        TimerExtension::Clear();
        int runs = 0;
        TimerExtension::Delay(c.delay, [&runs] { ++runs; });
        for (int i = 0; i < c.steps; ++i)
            TimerExtension::Step(c.dt);
        EXPECT_EQ(runs, c.runs) << c.delay << " s after " << c.steps << " steps of " << c.dt;
    }
}

TEST_F(TimerExtensionTest, ADelayScheduledFromADelayIsVisitedInTheSamePass)
{
    TimerExtension::Delay(0.0f,
                          [this]
                          {
                              journal.push_back("outer");
                              // The new delay is charged with the running step too: 0.1 - 0.1
                              // leaves nothing, so it fires now, while 0.2 - 0.1 leaves 0.1 for
                              // the second step.
                              TimerExtension::Delay(0.1f, Note("within dt"));
                              TimerExtension::Delay(0.2f, Note("beyond dt"));
                          });
    TimerExtension::Step(0.1f);
    EXPECT_EQ(journal, (Journal{"outer", "within dt"}));
    TimerExtension::Step(0.1f);
    EXPECT_EQ(journal, (Journal{"outer", "within dt", "beyond dt"}));
}

TEST_F(TimerExtensionTest, AnIntervalDropsItsOvershoot)
{
    std::vector<int> firedAt;
    int step = 0;
    // Two steps reach 0.6 s and fire; the extra 0.1 s is lost, so the count starts again from
    // zero. Carrying it over would bring the third call forward to step 5.
    TimerExtension::Interval(0.5f, [&] { firedAt.push_back(step); });
    for (step = 1; step <= 6; ++step)
        TimerExtension::Step(0.3f);
    EXPECT_EQ(firedAt, (std::vector<int>{2, 4, 6}));
}

TEST_F(TimerExtensionTest, TweensAreLinearClampedAndEnd)
{
    std::vector<float> values;
    TimerExtension::Tween(1.0f, 0.0f, 10.0f, [&values](float v) { values.push_back(v); });
    for (int i = 0; i < 6; ++i)
        TimerExtension::Step(0.25f);
    // The first value comes after a quarter of the way, not at the start value, and the last two
    // of the six steps add nothing.
    EXPECT_EQ(values, (std::vector<float>{2.5f, 5.0f, 7.5f, 10.0f}));

    values.clear();
    TimerExtension::Tween(0.0f, 3.0f, 7.0f, [&values](float v) { values.push_back(v); });
    TimerExtension::Step(0.0f);  // zero duration and time stopped: the end value, once
    TimerExtension::Step(0.0f);
    EXPECT_EQ(values, (std::vector<float>{7.0f}));
    TimerExtension::Tween(1.0f, 0.0f, 1.0f, nullptr);  // dropped: it could never end
    TimerExtension::Step(2.0f);
}

TEST_F(TimerExtensionTest, OnUpdateFollowsTheTimersOfTheSameStep)
{
    TimerExtension::OnUpdate().Add([this] { journal.push_back("update"); });
    // Scheduled in the reverse of the expected order, so the result comes from the kind of timer
    // and not from the order of the calls.
    TimerExtension::Delay(0.0f, Note("delay"));
    TimerExtension::NextFrame(Note("next"));
    TimerExtension::Step(0.0f);
    EXPECT_EQ(journal, (Journal{"next", "delay", "update"}));
}

class UpdateProbe : public engine::Component
{
public:
    // Static because the engine creates the component and the test has no constructor to pass the
    // journal through. OnUpdate uses it unchecked, so it must be set before the first frame.
    static inline Journal* journal = nullptr;
    static void Reflect(engine::TypeBuilder<UpdateProbe>& t)
    {
        t.Name("test::UpdateProbe").Base<engine::Component>();
    }

protected:
    void OnUpdate() override { journal->push_back("component update"); }
};

TEST_F(TimerExtensionTest, TheHookedStepRunsOnScaledTimeBeforeComponentUpdates)
{
    engine::TypeRegistry::Register<UpdateProbe>();
    UpdateProbe::journal = &journal;
    // From here on Runtime::Frame advances the timers; this test makes no Step call of its own.
    TimerExtension::Initialize();
    engine::GameObject::Create("Probe")->AddComponent<UpdateProbe>();
    // Gets the first frame out of the way; its journal entries are thrown away below.
    engine::Runtime::Frame(0.0f);
    journal.clear();
    TimerExtension::NextFrame(Note("next frame"));
    // With scaled time stopped, the next-frame action and the component still run, but the 0.01 s
    // delay does not count down.
    engine::Time::SetTimeScale(0.0f);
    TimerExtension::Delay(0.01f, Note("delay"));
    engine::Runtime::Frame(0.1f);
    EXPECT_EQ(journal, (Journal{"next frame", "component update"}));
    engine::Time::SetTimeScale(1.0f);
    engine::Runtime::Frame(0.1f);
    // Entries 0 and 1 are from the frame before, so index 2 is the first of this frame: the delay
    // came ahead of the component's update.
    EXPECT_EQ(journal.at(2), "delay");
    UpdateProbe::journal = nullptr;
}

TEST(TimerExtensionTotalSeconds, TruncatesTowardZeroWithoutConvertingTheKind)
{
    using engine::DateTime;
    using engine::DateTimeKind;
    const std::int64_t epoch = DateTime::kUnixEpoch.Ticks();
    // A second is 10,000,000 ticks, so this is 1.5999999 s and gives 1.
    EXPECT_EQ(TimerExtension::TotalSeconds(DateTime(epoch + 15'999'999)), 1);
    // Rounding down would give -2 here; cutting off the fraction gives -1.
    EXPECT_EQ(TimerExtension::TotalSeconds(DateTime(epoch - 15'999'999)), -1);
    // One hour of ticks marked as local time still gives 3600: no time zone offset is applied.
    EXPECT_EQ(TimerExtension::TotalSeconds(DateTime(epoch + 36'000'000'000, DateTimeKind::Local)), 3600);
}

}  // namespace
