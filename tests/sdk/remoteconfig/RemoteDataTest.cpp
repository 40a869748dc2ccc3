// Remote data around the front end: the type list, the module's installation from the defaults, the event
// filters' evolution and parsing, and the A/B tests handed to analytics.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/IEventFilter.h"
#include "sdk/core/container/ServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/remoteconfig/AbTestControl.h"
#include "sdk/remoteconfig/AbTestData.h"
#include "sdk/remoteconfig/EventFilter.h"
#include "sdk/remoteconfig/FilterData.h"
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"
#include "sdk/remoteconfig/RemoteDataTypes.h"
#include "sdk/remoteconfig/RemoteEventControl.h"
#include "sdk/remoteconfig/TarvelRemoteConfig.h"
#include "tests/sdk/remoteconfig/support/RemoteConfigFakes.h"

namespace
{

using tarvel::AnalyticsFilter;
using tarvel::RemoteConfigStatus;

// Reduces the types to their full names and keeps the order, so the tests can compare plain lists.
std::vector<std::string> Names(const std::vector<tarvel::RemoteDataTypes::Type>& types)
{
    std::vector<std::string> names;
    for (const auto& type : types)
        names.push_back(type.fullName);
    return names;
}

TEST(RemoteDataTypesTest, LinesSplitAtAnyLineEndWithUnknownBlankAndRepeatedNamesDropped)
{
    const std::vector<std::string> expected = {"tarvel::AbTestData", "tarvel::FilterData"};
    EXPECT_EQ(Names(tarvel::RemoteDataTypes::GetTypesFromText("AbTestData\nFilterData\n")), expected);
    // A class may be listed with or without its namespace, and both spellings count as the same
    // one. The last AbTestData is therefore a repeat, even though it has no line end after it.
    EXPECT_EQ(Names(tarvel::RemoteDataTypes::GetTypesFromText(
                  "AbTestData\r\n\r\nNoSuchClass\r\ntarvel::FilterData\r\n"
                  "AbTestData")),
              expected);
    EXPECT_TRUE(tarvel::RemoteDataTypes::GetTypesFromText(" AbTestData").empty());  // pieces are not trimmed
    EXPECT_EQ(Names(tarvel::RemoteDataTypes::GetTypes()), expected);                // the shipped resource
}

class EventFilterTest : public rctest::RemoteConfigFixture
{
};

TEST_F(EventFilterTest, FilterTextsBecomeFiltersOrNone)
{
    // Make returns a filter only if the text yields blocked events. Names are compared with exact
    // case, so Purchase_Click still passes.
    auto filter = tarvel::RemoteEventControl::Make("AM", R"({"BlockedEvents":["purchase_click"]})");
    ASSERT_TRUE(filter);
    EXPECT_FALSE(filter->CanSendEvent("purchase_click"));
    EXPECT_TRUE(filter->CanSendEvent("Purchase_Click"));
    EXPECT_TRUE(capture.Contains(
        R"(Set filter for AM from {"BlockedEvents":["purchase_click"]} with events  purchase_click;)"));

    struct Case
    {
        const char* text;
        bool logsError;
    };
    // An empty text and an object without the list mean no filter and are no error. Text that is
    // not JSON, an array at the top and an event that is not a string also give none, but each is
    // logged.
    for (const Case& c : {Case{"", false}, Case{"{}", false}, Case{"not json", true}, Case{"[1]", true},
                          Case{R"({"BlockedEvents":[1]})", true}})
    {
        // Without this the error of an earlier row would still be found for a later one.
        capture.Clear();
        EXPECT_FALSE(tarvel::RemoteEventControl::Make("AF", c.text)) << c.text;
        EXPECT_EQ(capture.Contains("parsing. Please check filter's json format."), c.logsError) << c.text;
    }
    capture.Clear();
    // Built directly, past Make, the filter has no event list at all: it lets everything through
    // and logs that it should not exist.
    tarvel::EventFilter empty(std::nullopt);
    EXPECT_TRUE(empty.CanSendEvent("anything"));
    EXPECT_TRUE(capture.Contains("Events config is null. You should not create empty filter"));
}

class RemoteDataModuleTest : public rctest::RemoteConfigFixture
{
protected:
    // The data objects and the service are in the locator before Start builds the front end, so
    // they can be found there.
    void SetUp() override
    {
        RemoteConfigFixture::SetUp();
        filterData = tarvel::FilterData::RegisterInstance(locator, tarvel::Tarvel::Logger());
        abTestData = tarvel::AbTestData::RegisterInstance(locator, tarvel::Tarvel::Logger());
        service = BindService();
    }
    // The order counts: the front end is bound before the event control is built from the same
    // locator, and Initialize runs last, so the control already exists when the defaults are
    // applied.
    void Start(const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        config = std::make_shared<tarvel::TarvelRemoteConfig>(locator, nullptr, Defaults(pairs));
        locator.Bind<tarvel::IRemoteConfig>().FromInstance(config);
        control = std::make_unique<tarvel::RemoteEventControl>(locator);
        config->Initialize();
    }

    std::shared_ptr<tarvel::FilterData> filterData;
    std::shared_ptr<tarvel::AbTestData> abTestData;
    std::shared_ptr<rctest::FakeService> service;
    std::shared_ptr<tarvel::TarvelRemoteConfig> config;
    // Declared last and so destroyed first, while the front end and the data it was built over
    // still exist.
    std::unique_ptr<tarvel::RemoteEventControl> control;
};

TEST_F(RemoteDataModuleTest, RegisteringATypeTwiceKeepsTheFirstObject)
{
    // The second call hands back the registered object, so references taken earlier stay the ones
    // the locator resolves.
    auto again = tarvel::FilterData::RegisterInstance(locator, tarvel::Tarvel::Logger());
    EXPECT_EQ(again, filterData);
    EXPECT_EQ(locator.Resolve<tarvel::FilterData>(), filterData);
}

TEST_F(RemoteDataModuleTest, TheInHouseBlocklistLastsUntilTheFirstStatusWhenNoValueHoldsIt)
{
    // No pair holds OrvEventsFilter, so its 23 blocked events come from the data object's own
    // initial value.
    Start({});
    ASSERT_TRUE(AnalyticsFilter::OrvantaFilter());
    EXPECT_EQ(AnalyticsFilter::OrvantaFilter()->GetBlockedEvents().size(), 23u);
    EXPECT_FALSE(AnalyticsFilter::OrvantaFilter()->CanSendEvent("screen_show"));
    ASSERT_TRUE(AnalyticsFilter::AppMetricaAnalyticsFilter());
    EXPECT_TRUE(AnalyticsFilter::AppMetricaAnalyticsFilter()->CanSendEvent("purchase_click"));

    // The table has a value for AMEventsFilter only. At the first status the in-house filter, for
    // which there is none, is therefore removed, while the other one is replaced and now blocks
    // purchase_click.
    service->table = {{"AMEventsFilter", R"({"BlockedEvents":["purchase_click"]})"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    EXPECT_FALSE(AnalyticsFilter::OrvantaFilter());
    ASSERT_TRUE(AnalyticsFilter::AppMetricaAnalyticsFilter());
    EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter()->CanSendEvent("purchase_click"));

    // Later changes re-apply through the data's update event.
    service->table = {{"AMEventsFilter", "{broken"}};
    service->Succeed(RemoteConfigStatus::Remotes);
    // A broken text clears the filter; the last working one is not kept.
    EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter());
}

TEST_F(RemoteDataModuleTest, ShippedDefaultsKeepTheInHouseBlocklistAfterTheFirstStatus)
{
    // The same blocklist is in the defaults and in the service's table, so the first status finds
    // a value for the key and the filter stays, unlike in the test above.
    Start({{"OrvEventsFilter", std::string(tarvel::FilterData::OrvDefaultFilter)}});
    service->table = {{"OrvEventsFilter", std::string(tarvel::FilterData::OrvDefaultFilter)}};
    service->Succeed(RemoteConfigStatus::Remotes);
    ASSERT_TRUE(AnalyticsFilter::OrvantaFilter());
    EXPECT_FALSE(AnalyticsFilter::OrvantaFilter()->CanSendEvent("remote_config_update"));
}

TEST_F(RemoteDataModuleTest, AbPropertiesGoOutTwicePerStatusChangeOnceTestsExist)
{
    Start({});
    // Lives on the stack and has to outlast both status changes below, since it is what sends the
    // properties.
    tarvel::AbTestControl abControl(locator, tarvel::RemoteConfigSettings());
    // The A/B reader refills the tests on every status, after the rebind has announced the old ones.
    config->StatusChanged().Add([this](RemoteConfigStatus)
                                { abTestData->SetAbTestData({tarvel::ABTest("price_test", "B")}); });
    // Leaves out whatever start-up wrote, so only the two status changes are counted.
    journal.clear();
    service->Succeed(RemoteConfigStatus::Remotes);
    service->Succeed(RemoteConfigStatus::Remotes);
    std::vector<std::string> sent;
    for (const std::string& line : journal)
        if (line.starts_with("ab "))
            sent.push_back(line);
    // Three lines, not four. At the first status the rebind announces an empty list, which sends
    // nothing, and the refill sends one. At the second the rebind sends the existing test and the
    // refill sends it again.
    EXPECT_EQ(sent, (std::vector<std::string>{"ab FBS price_test=B", "ab FBS price_test=B",
                                              "ab FBS price_test=B"}));
}

TEST(AbTestDataTest, ATestWithoutNameOrGroupDropsTheWholeCallButEmptyTextsAreKept)
{
    tarvel::AbTestData data;
    int notified = 0;
    data.Updated().Add([&](tarvel::AbTestData&) { ++notified; });
    data.SetAbTestData({tarvel::ABTest("a", "1")});
    // One incomplete test rejects the whole list: "b" is not taken over either, "a" stays, and no
    // listener is called.
    data.SetAbTestData({tarvel::ABTest("b", "2"), tarvel::ABTest(std::nullopt, "3")});
    EXPECT_EQ(data.ActiveABTestsCount(), 1);
    EXPECT_EQ(*data.ABTests()[0].Name(), "a");
    // An empty text is a value, unlike a missing one, so this test replaces "a".
    data.SetAbTestData({tarvel::ABTest("", "")});
    EXPECT_EQ(data.ActiveABTestsCount(), 1);
    EXPECT_EQ(*data.ABTests()[0].Name(), "");
    data.SetAbTestData({});
    EXPECT_FALSE(data.ActiveABTestsExist());
    // Four calls but three notices: the rejected one is silent, while clearing the list with an
    // empty one does notify.
    EXPECT_EQ(notified, 3);
}

}  // namespace

namespace
{

class RemoteConfigModuleTest : public rctest::RemoteConfigFixture
{
};

TEST_F(RemoteConfigModuleTest, InstallFillsTheDataFromTheDefaultsAndKeepsConstructorValuesForMissingKeys)
{
    // Settings and defaults are put in place before ProcessInstallers, because the installation
    // already reads values from them.
    tarvel::Settings::SetInstance(std::make_shared<tarvel::Settings>());
    tarvel::RemoteConfigDefaults::SetInstance(Defaults({{"AMEventsFilter", R"({"BlockedEvents":["a"]})"}}));
    tarvel::IServiceLocator& sdk = tarvel::Tarvel::ServiceLocator();
    sdk.AddInstaller(std::make_shared<tarvel::RemoteConfigModuleInitializer>());
    sdk.ProcessInstallers();

    const auto data = sdk.Resolve<tarvel::FilterData>();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->AppMetricaAnalyticsFilter, R"({"BlockedEvents":["a"]})");
    // The defaults have no OrvEventsFilter pair, so the text given at construction stays and is
    // not blanked.
    EXPECT_EQ(data->OrvantaFilter, tarvel::FilterData::OrvDefaultFilter);
    EXPECT_TRUE(sdk.Resolve<tarvel::AbTestData>());
    EXPECT_TRUE(sdk.Resolve<tarvel::RemoteEventControl>());
    // The filters are in force straight after installation, before any status has arrived, so
    // early events are already filtered.
    ASSERT_TRUE(AnalyticsFilter::AppMetricaAnalyticsFilter());
    EXPECT_FALSE(AnalyticsFilter::AppMetricaAnalyticsFilter()->CanSendEvent("a"));
    ASSERT_TRUE(AnalyticsFilter::OrvantaFilter());
    EXPECT_EQ(AnalyticsFilter::OrvantaFilter()->GetBlockedEvents().size(), 23u);
}

}  // namespace
