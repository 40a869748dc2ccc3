// Watchdog reports become health events by verbosity, also when they arrive on the watchdog's thread.
#include <gtest/gtest.h>

#include <thread>

#include "sdk/analytics/health/AbstractApplicationHealthAnalytics.h"
#include "sdk/analytics/health/ApplicationHealthAnalyticsEventHandler.h"
#include "sdk/analytics/health/ApplicationHealthAnalyticsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

using tarvel::AnrCheckerAnalyticsVerbosityLevel;

// Raises freeze reports on a fake watchdog and follows them through the event handler and the
// health service to one vendor's recorder. Live reports arrive through the watchdog's two events,
// while one left from the previous run is fetched when CheckPreviousSession is called. The
// verbosity level decides which of them become events. FreezeReport returns fixed texts, so the
// properties of each event are known in advance.
class FreezeReport : public tarvel::IAnrCheckerData
{
public:
    std::string GetTitle() const override { return "main"; }
    std::string GetDevice() const override { return "Pixel"; }
    std::string GetStackTrace() const override { return "at Foo.bar"; }
};

// A watchdog whose reports the test raises, from any thread.
class FakeAnrChecker : public tarvel::IAnrChecker
{
public:
    // Start overwrites this and the flag below before the handler is resolved, so the handler
    // never sees these defaults.
    AnrCheckerAnalyticsVerbosityLevel verbosity = AnrCheckerAnalyticsVerbosityLevel::All;
    bool previousSession = false;

    // Returns the public member itself, so that invoking `possible` in a test reaches whatever the
    // handler has subscribed to it.
    tarvel::ConcurrentEvent<tarvel::IAnrChecker::Report>& OnPossibleAnrDetected() override
    {
        return possible;
    }
    tarvel::ConcurrentEvent<tarvel::IAnrChecker::Report>& OnFalseAnrDetected() override { return falseAlarm; }
    // Fills `data` only when it returns true; on false the caller's pointer is left as it was.
    bool WasAnrInPreviousSession(tarvel::IAnrChecker::Report& data) override
    {
        if (previousSession)
            data = std::make_shared<FreezeReport>();
        return previousSession;
    }
    AnrCheckerAnalyticsVerbosityLevel GetEventSettings() const override { return verbosity; }
    void StartChecking() override {}
    void StopChecking() override {}
    void SetStackTraceMaxLinesNumber(int) override {}
    void SetLogAllThreads(bool) override {}
    void GenerateTestAnr() override {}
    void SetEventSettings(AnrCheckerAnalyticsVerbosityLevel level) override { verbosity = level; }
    void GenerateFalsePositiveEvents(std::string_view) override {}

    tarvel::ConcurrentEvent<tarvel::IAnrChecker::Report> possible, falseAlarm;
};

class ApplicationHealthAnalyticsEventHandlerTest : public AnalyticsFixture
{
protected:
    // The handler as the module makes it, with one vendor's health adapter.
    std::shared_ptr<tarvel::ApplicationHealthAnalyticsEventHandler> Start(
        AnrCheckerAnalyticsVerbosityLevel level, bool previousSession)
    {
        auto& locator = tarvel::Tarvel::ServiceLocator();
        anr = std::make_shared<FakeAnrChecker>();
        anr->verbosity = level;
        anr->previousSession = previousSession;
        // The checker and the health service must both be bound before the Resolve at the end,
        // since the handler gets them from the locator.
        locator.Bind<tarvel::IAnrChecker>().FromInstance(anr);
        auto health = std::make_shared<tarvel::ApplicationHealthAnalyticsService>();
        // The base adapter is used directly, without a vendor subclass, so the event names and
        // properties checked here are its defaults.
        health->AddApplicationHealthAnalytics(
            std::make_shared<tarvel::AbstractApplicationHealthAnalytics>(vendor));
        locator.Bind<tarvel::IApplicationHealthAnalyticsService>().FromInstance(health);
        locator.Bind<tarvel::ApplicationHealthAnalyticsEventHandler>()
            .AsSingleton<tarvel::ApplicationHealthAnalyticsEventHandler>();
        return locator.Resolve<tarvel::ApplicationHealthAnalyticsEventHandler>();
    }

    // Belongs to the fixture and not to the locator, so it survives a reset between cases and has
    // to be cleared by hand.
    std::shared_ptr<RecordingService> vendor = std::make_shared<RecordingService>("InHouse");
    std::shared_ptr<FakeAnrChecker> anr;
};

TEST_F(ApplicationHealthAnalyticsEventHandlerTest, LiveReportsOnlyAtAllAndThePreviousSessionAlways)
{
    const std::string props = R"({"title":"main","device":"Pixel","stack_trace":"at Foo.bar"})";
    struct Case
    {
        AnrCheckerAnalyticsVerbosityLevel level;
        std::vector<std::string> sent;
    };
    // Each case raises all three kinds of report. At Minimal the two live ones are dropped and one
    // event is left; at All three events appear in the order in which they were raised.
    const Case cases[] = {
        {AnrCheckerAnalyticsVerbosityLevel::Minimal, {"anr_previous_session_error " + props}},
        {AnrCheckerAnalyticsVerbosityLevel::All,
         {"anr_previous_session_error " + props, "anr_detected " + props,
          "anr_false_positive_detected " + props}},
    };
    for (const Case& c : cases)
    {
        // Drops the bindings of the previous case, so that Start can bind a new checker and a new
        // handler gets the new level.
        tarvel::Tarvel::Reset();
        vendor->sent.clear();
        auto handler = Start(c.level, true);
        // Called ahead of the live reports, which is why its event comes first in the expected
        // list.
        handler->CheckPreviousSession();
        anr->possible.Invoke(std::make_shared<FreezeReport>());
        anr->falseAlarm.Invoke(std::make_shared<FreezeReport>());
        EXPECT_EQ(vendor->sent, c.sent) << static_cast<int>(c.level);
    }
}

TEST_F(ApplicationHealthAnalyticsEventHandlerTest, AReportOnTheWatchdogThreadIsSentThere)
{
    auto handler = Start(AnrCheckerAnalyticsVerbosityLevel::All, false);
    // The flag is false here, so this adds no event, and the count of one below belongs to the
    // thread's report alone.
    handler->CheckPreviousSession();  // nothing left from the previous run
    std::thread watchdog([this] { anr->possible.Invoke(std::make_shared<FreezeReport>()); });
    // The join has to come before the list is read: the other thread writes to it without a lock.
    // No frame is run afterwards, so a report queued for the main thread would still be missing.
    watchdog.join();
    ASSERT_EQ(vendor->sent.size(), 1u);
    // rfind with start position 0 can match only at the very beginning, so this is a test for the
    // prefix.
    EXPECT_EQ(vendor->sent[0].rfind("anr_detected ", 0), 0u);
}

}  // namespace
}  // namespace analyticstest
