// Remote-configuration reports: each adapter operation's event and properties, through the category.
#include <gtest/gtest.h>

#include "sdk/analytics/remoteconfig/AbstractRemoteConfigAnalytics.h"
#include "sdk/analytics/remoteconfig/RemoteConfigAnalyticsService.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"

namespace analyticstest
{
namespace
{

// Calls each report operation of the remote-config category service once and compares the event
// lines that its one adapter hands to a recorder. The service only passes the call on; the base
// adapter picks the event name and builds the properties.
class AbstractRemoteConfigAnalyticsTest : public AnalyticsFixture
{
};

TEST_F(AbstractRemoteConfigAnalyticsTest, EachReportBecomesItsEventWithItsProperties)
{
    auto vendor = std::make_shared<RecordingService>();
    tarvel::RemoteConfigAnalyticsService service;
    auto adapter = std::make_shared<tarvel::AbstractRemoteConfigAnalytics>(vendor);
    service.AddAnalytics(adapter);
    // Added a second time on purpose: if the service kept both entries, each event below would
    // appear twice.
    service.AddAnalytics(adapter);

    service.SendFilterTestEvent("FBS");
    service.SendRemotesRequested("FBS");
    service.SendRemotesResponse("FBS", {{"a", "1"}});
    service.SendRemotesResponseError("FBS", "timeout");
    service.SendRemotesUpdate("FBS", {{"b", "2"}, {"c", "x"}});
    // The sixth call, yet five lines are expected: the base adapter sends no event for it.
    service.SetAbProperties("FBS", {{"test", "B"}});  // nothing in the base
    // The parameters arrive as a nested object under config_params, with their values kept as
    // strings: "2" stays quoted.
    EXPECT_EQ(vendor->sent, (std::vector<std::string>{
                                R"(test_event {"source":"FBS"})",
                                R"(remote_config_request {"source":"FBS"})",
                                R"(remote_config_response {"source":"FBS","config_params":{"a":"1"}})",
                                R"(remote_config_response_error {"source":"FBS","error_type":"timeout"})",
                                R"(remote_config_update {"source":"FBS","config_params":{"b":"2","c":"x"}})",
                            }));
}

}  // namespace
}  // namespace analyticstest
