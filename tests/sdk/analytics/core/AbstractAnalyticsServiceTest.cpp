// The filtered send of every vendor service and the logging of remote filters.
#include <gtest/gtest.h>

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/EventsFilter.h"
#include "sdk/core/utils/JsonObject.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

using tarvel::AnalyticsFilter;
using tarvel::EventsFilter;

// Runs event names through the send path of a RecordingService, whose `sent` list shows what got
// past the name check and the filter, then sets the static per-vendor filters of AnalyticsFilter.
// Both tests judge the outcome by the fixture's log as well as by the result itself.
class AbstractAnalyticsServiceTest : public AnalyticsFixture
{
};

TEST_F(AbstractAnalyticsServiceTest, BlankAndBlockedNamesNeverReachTheVendor)
{
    RecordingService service("AppMetrica");
    service.filter = std::make_shared<EventsFilter>(std::vector<std::string>{"ad_inter_show"});
    struct Case
    {
        const char* name;
        bool sent;
        const char* logged;
        engine::LogLevel level;
    };
    const Case cases[] = {
        {"", false, "AppMetrica : has empty event name", engine::LogLevel::Error},
        {"   ", false, "AppMetrica : has empty event name", engine::LogLevel::Error},
        {"ad_inter_show", false, "AppMetrica : ad_inter_show was blocked by filter", engine::LogLevel::Info},
        {"AD_INTER_SHOW", true, nullptr, engine::LogLevel::Info},  // the filter is case-sensitive
        {"level_start", true, nullptr, engine::LogLevel::Info},
    };
    for (const Case& c : cases)
    {
        // Both records pile up across cases. Without the clearing, the second blank name would
        // find two Error lines and fail the count of one below.
        log.Clear();
        service.sent.clear();
        service.SendEvent(c.name, nullptr, false);
        EXPECT_EQ(service.sent.size(), c.sent ? 1u : 0u) << "'" << c.name << "'";
        if (c.logged)
        {
            const auto lines = log.Texts(c.level);
            ASSERT_EQ(lines.size(), 1u) << c.name;
            EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
        }
        else
        {
            // An event that goes out leaves no log line, whatever the level.
            EXPECT_TRUE(log.Texts().empty()) << c.name;
        }
    }
}

TEST_F(AbstractAnalyticsServiceTest, FiltersAreLoggedAsSetAndAnEmptyOneRemovesFiltering)
{
    AnalyticsFilter::SetAppMetricaAnalyticsFilter(
        std::make_shared<EventsFilter>(std::vector<std::string>{"a_b", "c", "a_b"}));
    EXPECT_TRUE(log.Contains("Set filter for AppMetrica with events: a_b; c;"));
    EXPECT_FALSE(log.Contains("a_b; c; a_b;"));  // duplicates collapse
    ASSERT_TRUE(AnalyticsFilter::AppMetricaAnalyticsFilter());
    // The list names what is blocked, not what is allowed: "c" is in it, so it may not be sent.
    EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter()->CanSendEvent("c"));

    // An empty list still makes a filter object, as the last check of this test shows. It is the
    // null pointer below that removes one.
    AnalyticsFilter::SetOrvantaFilter(std::make_shared<EventsFilter>(std::vector<std::string>{}));
    EXPECT_TRUE(log.Contains("Set filter for Orvanta with events:"));

    AnalyticsFilter::SetAppMetricaAnalyticsFilter(nullptr);
    EXPECT_TRUE(log.Contains("Set empty filter for AppMetrica, check for proper json format of filter"));
    // The null filter gives the single warning of the whole test, so neither the duplicate name
    // nor the empty list above counted as a problem.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter());
    EXPECT_TRUE(AnalyticsFilter::OrvantaFilter());  // the other vendors keep theirs
}

}  // namespace
}  // namespace analyticstest
