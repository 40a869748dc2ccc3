// The in-house service's start-up through the analytics module, its vendor send and the id reports.
#include "sdk/orvanta/OrvantaService.h"

#include <gtest/gtest.h>

#include "engine/base/SettingsStore.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/AnalyticsModuleInstaller.h"
#include "sdk/analytics/core/EventsFilter.h"
#include "sdk/analytics/game/CommonEvents.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/SaveUtility.h"
#include "sdk/orvanta/OrvantaConfiguration.h"
#include "tests/sdk/orvanta/support/VendorFixture.h"

namespace vendortest
{
namespace
{

using tarvel::Tarvel;

// The start is a helper and not part of SetUp, so a test can arrange a failing plugin before the
// SDK starts.
class OrvantaServiceTest : public VendorFixture
{
protected:
    // Settings come first, then both entry points, then the calls that run them. A failed ASSERT
    // here leaves only this helper, and the calling test carries on with its next line.
    void StartSdk()
    {
        ApplySettings(R"({"AnalyticsSettings": {"_isOrvantaEnabled": true},
                          "OrvantaSettings": {"_androidApiKey": "the-key", "_adnroidServerName": "US1"}})");
        tarvel::AnalyticsModuleInstaller::RegisterEntryPoint();
        tarvel::OrvantaConfiguration::RegisterEntryPoint();
        tarvel::ModuleEntryPoints::RunBeforeSceneLoad();
        Tarvel::Initialize();
        ASSERT_TRUE(RunUntilInitialized());
        service = Tarvel::ServiceLocator().Resolve<tarvel::OrvantaService>();
        ASSERT_TRUE(service);
    }

    std::shared_ptr<tarvel::OrvantaService> service;
};

// Checks the order of the client's setup, the level event sent through it, and that the API key
// never reaches the log. An empty level id is replaced by the number, giving "3".
TEST_F(OrvantaServiceTest, StartsTheClientInOrderAndReportsLevelsThroughIt)
{
    StartSdk();
    const auto calls = plugin->calls.Calls();
    // The size is asserted first because the lines below take the first four calls and index the
    // next two.
    ASSERT_GE(calls.size(), 7u);
    const std::vector<std::string> startUp(calls.begin(), calls.begin() + 4);
    EXPECT_EQ(startUp,
              (std::vector<std::string>{"setLibraryName(null, tarvel-orvanta-client)", "setServer(null, US1)",
                                        "setDebug(null, true)", "disableCoppaControl(null)"}));
    EXPECT_EQ(calls[4], "getLibraryVersion(null)");
    // Searching backwards from position 0 can match only at the start, so this tests the prefix
    // and leaves the other arguments of init open.
    EXPECT_EQ(calls[5].rfind("init(null, ", 0), 0u);
    EXPECT_FALSE(log.Contains("the-key"));

    plugin->calls.Clear();
    tarvel::CommonEvents::NotifyLevelStart(3, "");
    EXPECT_EQ(PluginCalls("logEvent"),
              std::vector<std::string>{
                  "logEvent(null, game_start_level, {\"level_number\":3,\"level_id\":\"3\"})"});
}

// StartSdk still waits for initialization to finish and for the service to resolve, so a failing
// init must end the start and not hang it.
TEST_F(OrvantaServiceTest, AFailingNativeLibraryReportsFailureInsteadOfStallingStartUp)
{
    // The failure has to be in place before StartSdk, which is where init is called.
    plugin->FailMethod("init");
    StartSdk();
    EXPECT_TRUE(log.Contains("Orvanta: start-up failed"));
    plugin->calls.Clear();
    tarvel::CommonEvents::NotifyLevelStart(3, "");
    EXPECT_TRUE(PluginCalls("logEvent").empty());  // no adapters without a successful start
}

// The first A gives the client call, the event and a flush, while the second A gives only the
// client call. B is sent under the changed-id event name. The Firebase id has no client call of
// its own, just an event and a flush.
TEST_F(OrvantaServiceTest, IdsAreReportedOnceAndAgainOnlyWhenTheyChange)
{
    StartSdk();
    plugin->calls.Clear();
    service->SetAppsFlyerId("A");
    service->SetAppsFlyerId("A");
    service->SetAppsFlyerId("B");
    service->SetAppsFlyerId("  ");  // blank: neither sent, stored nor handed to the client
    service->SetFirebaseId("F");
    EXPECT_EQ(plugin->calls.Calls(),
              (std::vector<std::string>{
                  "setAppsFlyerId(null, A)",
                  "logEvent(null, sdk_appsflyer_id, {\"appsflyer_device_id\":\"A\"})",
                  "forceSendEvents(null)",
                  "setAppsFlyerId(null, A)",
                  "setAppsFlyerId(null, B)",
                  "logEvent(null, sdk_appsflyer_id_changed, {\"appsflyer_device_id\":\"B\"})",
                  "forceSendEvents(null)",
                  "logEvent(null, sdk_fbs_app_instance_id, {\"app_instance_id\":\"F\"})",
                  "forceSendEvents(null)",
              }));
    // The stored hash is still that of B, which shows that the blank id after it did not overwrite
    // it.
    EXPECT_EQ(tarvel::SaveUtility::GetHash("appsFlyerUserId"), tarvel::SaveUtility::ComputeHash("B"));
    EXPECT_TRUE(log.Contains("Orvanta: Force Send Events"));
}

TEST_F(OrvantaServiceTest, ABlockedIdReportStillStoresItsHash)
{
    StartSdk();
    // The filter lists the one event to hold back, and is set after the start so that the start
    // runs unfiltered.
    tarvel::AnalyticsFilter::SetOrvantaFilter(
        std::make_shared<tarvel::EventsFilter>(std::vector<std::string>{"sdk_fbs_app_instance_id"}));
    plugin->calls.Clear();
    service->SetFirebaseId("F");
    EXPECT_TRUE(PluginCalls("logEvent").empty());
    EXPECT_TRUE(tarvel::SaveUtility::HashExists("firebaseUserId"));
    // With the filter gone, only the stored hash can explain why the second report sends nothing.
    // This also keeps the global filter from reaching later tests.
    tarvel::AnalyticsFilter::SetOrvantaFilter(nullptr);
    service->SetFirebaseId("F");  // the same id later: not retried
    EXPECT_TRUE(PluginCalls("logEvent").empty());
}

}  // namespace
}  // namespace vendortest
