// The ANR bridge: start-up settings, report parsing, the one-checker rule, the previous run's report and
// reports raised on the watchdog's own thread.
#include "sdk/anrchecker/AnrChecker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/anrchecker/AnrCheckerAndroid.h"
#include "sdk/anrchecker/AnrCheckerData.h"
#include "sdk/anrchecker/AnrCheckerInitializer.h"
#include "sdk/anrchecker/AnrCheckerSettings.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/anrchecker/AnrWatchdogNative.h"
#include "vendors/anrchecker/AnrWatchdogStandInFactory.h"

namespace
{

using tarvel::AnrChecker;
using tarvel::AnrCheckerData;
using tarvel::IAnrChecker;
using Verbosity = tarvel::AnrCheckerAnalyticsVerbosityLevel;

// The second thread has no stack and neither thread is called by the title field, so parsing must
// cope with a missing list and pick the right name.
const char* const kTwoThreads =
    R"({"title":"t","device":"Pixel","name":"n","callstacks":[)"
    R"({"name":"main","state":"BLOCKED","supervised":true,"stack":[{"func":"a","file":"A.java","line":1},)"
    R"({"func":"b","file":"B.java","line":2}]},{"name":"io","state":"WAITING","supervised":false}]})";

class AnrCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        // Which checker is active is shared by the whole process; without this reset, one left
        // from an earlier test would make the next checker inactive.
        AnrChecker::ResetForTests();
        tarvel::AnrCheckerSettings::ResetForTests();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
        factory = std::make_shared<vendors::AnrWatchdogStandInFactory>();
        // Must be in place before a checker is constructed, since the constructor already asks for
        // a watchdog.
        vendors::AnrWatchdogNative::Install(factory);
    }
    void TearDown() override
    {
        // The SDK state goes first, while the factory and the in-memory store are still installed;
        // the previous store returns last.
        tarvel::Tarvel::Reset();
        tarvel::ModuleEntryPoints::Reset();
        AnrChecker::ResetForTests();
        vendors::AnrWatchdogNative::Install(nullptr);
        tarvel::Settings::SetInstance(nullptr);
        engine::SettingsStore::Install(std::move(previousStore));
    }

    // Counts the records each event delivers (from whichever thread raises it).
    struct Counter
    {
        std::atomic<int> possible = 0;
        std::atomic<int> falseAlarm = 0;
        std::vector<std::string> order;
        // Guards order, which reports on several threads may extend. The counts are atomic so that
        // a test can poll them without the lock.
        std::mutex mutex;
    };
    static void Count(IAnrChecker& checker, Counter& counter)
    {
        // Both handlers keep a reference to the counter and are not removed here, so the counter
        // has to outlive the last report.
        checker.OnPossibleAnrDetected().Add(
            [&counter](const IAnrChecker::Report& report)
            {
                // A failed ASSERT leaves only this handler, not the test, but it does prevent the
                // null report from being used below.
                ASSERT_TRUE(report);
                std::lock_guard lock(counter.mutex);
                counter.order.push_back("possible " + report->GetTitle());
                ++counter.possible;
            });
        checker.OnFalseAnrDetected().Add(
            [&counter](const IAnrChecker::Report& report)
            {
                std::lock_guard lock(counter.mutex);
                counter.order.push_back("false " + report->GetTitle());
                ++counter.falseAlarm;
            });
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::AnrWatchdogStandInFactory> factory;
};

TEST_F(AnrCheckerTest, StartsWithTheDefaultsAndTheSdkLogLevel)
{
    struct Case
    {
        const char* sdkLevel;
        const char* created;
    };
    // Only the fourth number follows the SDK level: it is 0 for Info and 1 for Warning and None.
    for (const Case c : {Case{"Info", "new 1500 2000 800 0 true true false 3"},
                         Case{"Warning", "new 1500 2000 800 1 true true false 3"},
                         Case{"None", "new 1500 2000 800 1 true true false 3"}})
    {
        // Each round needs a new checker, so the one from the round before is dropped and its
        // creation call cleared.
        tarvel::Tarvel::Reset();
        AnrChecker::ResetForTests();
        factory->calls.Clear();
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, c.sdkLevel);
        tarvel::AnrCheckerInitializer::BeforeSceneLoaded();
        EXPECT_EQ(factory->calls.Calls(), std::vector<std::string>{c.created}) << c.sdkLevel;
        auto checker = tarvel::Tarvel::ServiceLocator().Resolve<IAnrChecker>();
        ASSERT_TRUE(checker);
        EXPECT_EQ(checker->GetEventSettings(), Verbosity::Minimal);
        // The initializer also starts the checker, and the context has to be set before that.
        EXPECT_EQ(factory->Last()->calls.Calls(), (std::vector<std::string>{"setContext 1", "start"}));
    }
}

TEST_F(AnrCheckerTest, StackLineCountsSentToTheWatchdog)
{
    // A negative count stands for the default of 3, while 0 is a real choice and is passed on as
    // 0.
    for (const auto& [configured, sent] : {std::pair{-1, 3}, std::pair{0, 0}, std::pair{7, 7}})
    {
        const tarvel::CheckerSettings settings(1, 2, 3, false, false, true, configured, Verbosity::All);
        EXPECT_EQ(tarvel::AnrCheckerAndroid::ConfigOf(settings).stackLines, sent) << configured;
    }
}

TEST_F(AnrCheckerTest, AWatchdogThatCannotBeCreatedLeavesTheCheckerUnboundAndStartUpGoesOn)
{
    // Makes the factory fail, so the checker's entry point meets the error while start-up is
    // running.
    factory->failCreate = true;
    bool later = false;
    tarvel::AnrCheckerInitializer::RegisterEntryPoint();
    // Registered after the checker's entry point; its flag shows that the failure did not stop the
    // remaining entry points.
    tarvel::ModuleEntryPoints::RegisterBeforeSceneLoad("Later", [&later] { later = true; });
    tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
    EXPECT_TRUE(later);
    EXPECT_FALSE(tarvel::Tarvel::ServiceLocator().Resolve<IAnrChecker>());
}

TEST_F(AnrCheckerTest, ReportsParseIntoTitleDeviceAndTextForm)
{
    auto data = AnrCheckerData::Parse(kTwoThreads);
    EXPECT_EQ(data->GetTitle(), "main");  // the first thread's name, not the "title" field
    EXPECT_EQ(data->GetDevice(), "Pixel");
    // Each thread takes one line, with its frames written as function, file:line and a semicolon.
    // A thread without a stack still gets its line, with nothing after the label.
    EXPECT_EQ(data->GetStackTrace(),
              "main:BLOCKED; isSupervised:True; StackTrace: a A.java:1; b B.java:2; \n"
              "io:WAITING; isSupervised:False; StackTrace: \n");
    // With no threads there is no first name to take, so the title is empty and parsing still
    // succeeds.
    EXPECT_EQ(AnrCheckerData::Parse(R"({"device":"d","callstacks":[]})")->GetTitle(), "");

    // A very deep stack: 20,000 frames have to be parsed without being cut short.
    std::string huge = R"({"callstacks":[{"name":"main","stack":[)";
    for (int i = 0; i < 20000; ++i)
        huge += std::string(i ? "," : "") + R"({"func":"f","file":"F","line":)" + std::to_string(i) + "}";
    huge += "]}]}";
    EXPECT_EQ(AnrCheckerData::Parse(huge)->callstacks.front().stack.size(), 20000u);
}

TEST_F(AnrCheckerTest, BadReportsAreLoggedAndRaiseNothing)
{
    AnrChecker checker({});
    Counter counter;
    Count(checker, counter);
    // Last is the most recently created watchdog, so it is taken after the checker has been made.
    auto watchdog = factory->Last();
    // In turn: broken JSON, a root that is not an object, callstacks of the wrong type, a line
    // that is not a number, and empty text.
    const std::string bad[] = {"{not json", "[1,2]", R"({"callstacks":"x"})",
                               R"({"callstacks":[{"stack":[{"line":"x"}]}]})", ""};
    for (const std::string& text : bad)
        watchdog->InjectPossibleAnr(&text);
    watchdog->InjectFalseAnr(nullptr);  // a callback without its argument
    EXPECT_EQ(counter.possible + counter.falseAlarm, 0);
    // One error per bad text and one for the null argument, 6 in all, so none is dropped silently
    // or logged twice.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), std::size(bad) + 1);
    EXPECT_TRUE(log.Contains("Error parsing received ANR: "));
}

TEST_F(AnrCheckerTest, OnlyOneCheckerIsActive)
{
    AnrChecker first({});
    AnrChecker second({});
    EXPECT_TRUE(first.IsActive());
    EXPECT_FALSE(second.IsActive());
    // The second checker never creates a watchdog, so the factory has seen one call only.
    EXPECT_EQ(factory->calls.Calls().size(), 1u);
    EXPECT_TRUE(log.Contains(
        "[Anr Checker] One Anr Checker is already active. Please delete your existing initialization"));
    IAnrChecker::Report data;
    // An inactive checker answers no and leaves data alone, having no watchdog to ask.
    EXPECT_FALSE(second.WasAnrInPreviousSession(data));
    second.SetEventSettings(Verbosity::All);  // only the verbosity changes
    EXPECT_EQ(second.GetEventSettings(), Verbosity::All);
}

TEST_F(AnrCheckerTest, FalsePositiveEventsRaiseBothOnceInOrder)
{
    AnrChecker checker({});
    Counter counter;
    Count(checker, counter);
    // One report goes through both events, the possible ANR before the false alarm, without the
    // watchdog taking part.
    checker.GenerateFalsePositiveEvents(kTwoThreads);
    EXPECT_EQ(counter.order, (std::vector<std::string>{"possible main", "false main"}));
    EXPECT_TRUE(log.Contains("[Anr Checker] PossibleAnrDetected. StackTrace: "));
    EXPECT_TRUE(log.Contains("[Anr Checker] FalseAnrDetected. StackTrace: "));
}

TEST_F(AnrCheckerTest, ThePreviousRunsReportIsAskedOnceUnlessAbsent)
{
    struct Case
    {
        std::optional<std::string> cached;
        bool was;
        std::size_t asked;  // over two questions
    };
    // Without a cached report the watchdog is asked each time. Any text, even empty or broken,
    // settles the matter: it is asked once and the second answer comes from what the checker
    // remembers.
    const Case cases[] = {{std::nullopt, false, 2},
                          {std::string(), false, 1},
                          {std::string("{bad"), false, 1},
                          {kTwoThreads, true, 1}};
    for (const Case& c : cases)
    {
        // Otherwise only the first round's checker could be the active one.
        AnrChecker::ResetForTests();
        factory->previousSession = c.cached;
        AnrChecker checker({});
        IAnrChecker::Report data;
        EXPECT_EQ(checker.WasAnrInPreviousSession(data), c.was);
        EXPECT_EQ(checker.WasAnrInPreviousSession(data), c.was);
        // The report is filled in exactly when the answer is yes, so bad text leaves it null.
        EXPECT_EQ(static_cast<bool>(data), c.was);
        EXPECT_EQ(factory->Last()->calls.Count("getCashedStackTrace"), c.asked);
    }
}

TEST_F(AnrCheckerTest, AStalledMainLoopIsReportedOnceOnTheWatchdogThread)
{
    factory->heartbeat = true;
    AnrChecker checker({5, 30, 10, true, true, false, 3, Verbosity::All});
    Counter counter;
    std::atomic<bool> offMainThread = false;
    const auto mainThread = std::this_thread::get_id();
    checker.OnPossibleAnrDetected().Add([&](const IAnrChecker::Report&)
                                        { offMainThread = std::this_thread::get_id() != mainThread; });
    Count(checker, counter);
    checker.StartChecking();
    auto watchdog = factory->Last();
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
    EXPECT_EQ(counter.possible, 0);  // nothing to time before the main loop's first tick
    watchdog->Tick();
    // Polls for at most 400 times 5 ms, about two seconds, and returns quietly on a timeout; the
    // expectation after it decides.
    const auto waitFor = [&](int reports)
    {
        for (int i = 0; i < 400 && counter.possible < reports; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    waitFor(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // still the same stall
    EXPECT_EQ(counter.possible, 1);
    EXPECT_TRUE(offMainThread);

    // Ticks end the stall; the next one is reported again.
    for (int i = 0; i < 20; ++i)
    {
        // Twenty ticks 5 ms apart keep the loop looking alive, so no new report is due until they
        // stop.
        watchdog->Tick();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(counter.possible, 1);
    // No tick comes any more, which is the second stall.
    waitFor(2);
    EXPECT_EQ(counter.possible, 2);
    // The handlers refer to the counter and the flag, which are destroyed before the checker, so
    // the watchdog's thread must be stopped while they still exist.
    checker.StopChecking();
}

TEST_F(AnrCheckerTest, ReportsFromAnotherThreadWhileTheMainThreadSubscribes)
{
    AnrChecker checker({});
    auto watchdog = factory->Last();
    std::atomic<int> seen = 0;
    std::thread reporter(
        [&]
        {
            // Injection takes a pointer, so the text is kept in a local that lives through the
            // whole loop.
            const std::string report = kTwoThreads;
            for (int i = 0; i < 200; ++i)
                watchdog->InjectPossibleAnr(&report);
        });
    for (int i = 0; i < 200; ++i)
    {
        // Adding and removing at once, while reports are being raised, makes the handler list
        // change under the other thread. How many reports these short subscriptions catch is left
        // open.
        const auto id = checker.OnPossibleAnrDetected().Add([&seen](const IAnrChecker::Report&) { ++seen; });
        checker.OnPossibleAnrDetected().Remove(id);
    }
    const auto kept = checker.OnPossibleAnrDetected().Add([&seen](const IAnrChecker::Report&) { ++seen; });
    reporter.join();
    const std::string last = kTwoThreads;
    // Read after the join, when no other thread can raise the count, so the single report below
    // must add exactly one.
    const int before = seen;
    watchdog->InjectPossibleAnr(&last);
    EXPECT_EQ(seen, before + 1);  // no subscription was lost
    checker.OnPossibleAnrDetected().Remove(kept);
}

}  // namespace
