// The AppMetrica service and its adapters, against the recording SDK stand-in.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/Runtime.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/analytics/core/EventsFilter.h"
#include "sdk/analytics/core/IAppMetricaAnalytics.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"
#include "sdk/appmetrica/AppMetricaAnalyticsMediationInterAds.h"
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"
#include "sdk/appmetrica/AppMetricaInstaller.h"
#include "sdk/appmetrica/AppMetricaPurchasesAnalytics.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appmetrica/AppMetricaSdkStandIn.h"

namespace
{

using tarvel::JsonObject;

// Builds the service on a recording SDK: calls go through adapter or service, pass the filter and
// end as text in sdk->calls. Tests compare that list, so the order of events and flushes is
// checked too.
class AppMetricaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        engine::Runtime::Shutdown();
        tarvel::Tarvel::Reset();
        tarvel::AnalyticsFilter::Reset();
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        auto settings = std::make_shared<tarvel::Settings>();
        tarvel::Settings::SetInstance(settings);
        auto& locator = tarvel::Tarvel::ServiceLocator();
        locator.Bind<vendors::IAppMetricaSdk>().FromInstance(sdk);
        // This pointer leads to the logging part inside settings but shares ownership of the whole
        // record, so the part cannot outlive its owner.
        locator.Bind<tarvel::LoggingSettings>().FromInstance(
            std::shared_ptr<tarvel::LoggingSettings>(settings, &settings->LoggingSettings()));
        // Made before ResolveDependencies, because the service looks up that record there.
        installer = std::make_shared<tarvel::AppMetricaInstaller>();  // binds the settings record
        service = std::make_shared<tarvel::AppMetricaAnalyticsService>();
        service->ResolveDependencies(locator);
        service->Initialize(false);
        // Initialize has already activated the SDK; clearing here leaves each test with only its
        // own calls.
        sdk->calls.Clear();
    }
    void TearDown() override
    {
        // Service and installer are released before Tarvel is reset, and the settings store stays
        // in place until the end.
        service.reset();
        installer.reset();
        tarvel::Tarvel::Reset();
        tarvel::AnalyticsFilter::Reset();
        engine::SettingsStore::Install(std::move(previousStore));
    }

    engine::LogCapture log;
    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::AppMetricaSdkStandIn> sdk = std::make_shared<vendors::AppMetricaSdkStandIn>();
    std::shared_ptr<tarvel::AppMetricaInstaller> installer;
    std::shared_ptr<tarvel::AppMetricaAnalyticsService> service;
    std::shared_ptr<tarvel::AnalyticsGameService> game = std::make_shared<tarvel::AnalyticsGameService>();
};

TEST_F(AppMetricaTest, EventsGoOutAsJsonWhenTheyHavePropertiesAndForceFlushes)
{
    const JsonObject empty;
    const JsonObject one{{"a", 1}};
    // Null and empty properties give the same call with the name alone; an object with content is
    // added as JSON.
    service->SendEvent("plain", nullptr, false);
    service->SendEvent("empty", &empty, false);
    // Force does not change the event itself; it adds a SendEventsBuffer call right after it.
    service->SendEvent("with", &one, true);
    service->SendEvent("  ", &one, true);  // blank: never reaches the SDK
    const std::vector<std::string> expected{"ReportEvent(plain)", "ReportEvent(empty)",
                                            R"(ReportEvent(with, {"a":1}))", "SendEventsBuffer"};
    EXPECT_EQ(sdk->calls.Calls(), expected);
    EXPECT_TRUE(log.Contains("AppMetrica ForceSendEvents"));
}

TEST_F(AppMetricaTest, ActivatesWithTheKeyFromTheSettingsWithoutLoggingIt)
{
    // The shipped settings carry a key; it reaches the SDK but no log line.
    const std::string key = tarvel::Settings::Instance()->AppMetricaSettings().AppMetricaApiKey();
    // The fixture's SDK was activated in SetUp and its calls were cleared, so activation is
    // watched on a new one.
    auto fresh = std::make_shared<vendors::AppMetricaSdkStandIn>();
    // The old binding is removed first, so that the service below finds the new SDK and no other.
    tarvel::Tarvel::ServiceLocator().UnBind<vendors::IAppMetricaSdk>();
    tarvel::Tarvel::ServiceLocator().Bind<vendors::IAppMetricaSdk>().FromInstance(fresh);
    tarvel::AppMetricaAnalyticsService other;
    other.ResolveDependencies(tarvel::Tarvel::ServiceLocator());
    other.Initialize(false);
    EXPECT_EQ(fresh->calls.Calls(), std::vector<std::string>{"Activate(logs=true)"});
    // Holds with or without a configured key: the SDK must report a key exactly when the settings
    // have one.
    EXPECT_EQ(fresh->activatedWithKey, !key.empty());
    // The search in the log means something only for a key that is not empty.
    if (!key.empty())
    {
        EXPECT_FALSE(log.Contains(key));
    }
    EXPECT_TRUE(log.Contains("Initialize AppMetrica"));
}

TEST_F(AppMetricaTest, LevelReportsCarryNumberAndIdAndAreFlushed)
{
    tarvel::AppMetricaAnalyticsGame adapter(game, service);
    // Its level_id clashes with the one the adapter writes, while mode is a new key.
    const JsonObject data{{"level_id", "custom"}, {"mode", "hill"}};
    // An empty id is replaced by the level number as text, so level 3 gets the id "3".
    adapter.NotifyLevelStart(3, "", nullptr);
    // A blank id counts as empty too. The adapter's level_id wins over "custom", the clash is
    // logged, and mode is still added.
    adapter.NotifyLevelCompleted(3, " ", false, &data);
    adapter.NotifyLevelCompleted(2, "loc2", true, nullptr);  // the last notified level is ignored
    adapter.NotifyLevelContinue(4, "loc4", nullptr);
    const std::vector<std::string> expected{
        R"(ReportEvent(game_start_level, {"level_number":3,"level_id":"3"}))",
        "SendEventsBuffer",
        R"(ReportEvent(game_fail_level, {"level_number":3,"level_id":"3","mode":"hill"}))",
        "SendEventsBuffer",
        R"(ReportEvent(game_complete_level, {"level_number":2,"level_id":"loc2"}))",
        "SendEventsBuffer",
        R"(ReportEvent(game_continue_level, {"level_number":4,"level_id":"loc4"}))",
        "SendEventsBuffer",
    };
    EXPECT_EQ(sdk->calls.Calls(), expected);
    EXPECT_TRUE(log.Contains("AppMetricaAnalyticsGame already contain key level_id"));
}

// Every text getter returns the same field, so "x" shows where a parameter went but not which one
// it was.
struct TestParams final : public tarvel::IMediationAdActionParams
{
    std::string text = "x";
    tarvel::AdType AdType() const override { return tarvel::AdType::Interstitial; }
    tarvel::AdActionResultType ActionResultType() const override
    {
        return tarvel::AdActionResultType::Success;
    }
    int ErrorCode() const override { return 0; }
    const std::string& ErrorMessage() const override { return text; }
    const std::string& Placement() const override { return text; }
    const std::string& CreativeId() const override { return text; }
    std::string AdTypeName() const override { return "interstitial"; }
    const std::string& MediationName() const override { return text; }
    const std::string& AdUnitId() const override { return text; }
    const std::string& AdFormatName() const override { return text; }
    const std::string& AdNetworkName() const override { return text; }
    const std::string& CountryCode() const override { return text; }
    double Revenue() const override { return 0.5; }
    const JsonObject* GetImpressionParameters() const override { return nullptr; }
};

TEST_F(AppMetricaTest, OnlyImpressionAndTryShowOfAnAdReachTheSdk)
{
    tarvel::AppMetricaAnalyticsMediationInterAds ads(game, service);
    const TestParams params;
    // These four calls are made first and must leave no trace, so the list starts with the
    // impression.
    ads.SendAdRequested(params);
    ads.SendAdLoaded(params);
    ads.SendAdClicked(params);
    ads.SendAdClosed(params);
    ads.SendAdImpressionReceived(params);
    ads.SendAdTryShow(params);
    const auto calls = sdk->calls.Calls();
    // Two events with a flush after each make four calls.
    ASSERT_EQ(calls.size(), 4u);
    // The impression is the first of its kind, so num is 1.
    EXPECT_EQ(calls[0], R"(ReportEvent(ad_inter_ilrd, {"med":"x","num":1,"creative_id":"x"}))");
    EXPECT_EQ(calls[1], "SendEventsBuffer");
    // Only the name is compared here, as the properties of this event are not what the test is
    // about.
    EXPECT_EQ(calls[2].rfind("ReportEvent(ad_inter_try_show, ", 0), 0u);
    EXPECT_EQ(calls[3], "SendEventsBuffer");
}

TEST_F(AppMetricaTest, DeepLinksOnlyFromTheAttributionSource)
{
    tarvel::AppMetricaDeeplinkAnalytics deepLinks(service);
    // JSON text becomes the properties of the event as it stands.
    deepLinks.SendDeepLinkReceived("AppsFlyer", R"({"campaign":"spring"})");
    // The source name is matched without regard to case, and text that is not JSON is wrapped
    // under deep_link.
    deepLinks.SendDeepLinkReceived("appsflyer", "https://example.test/x");
    // The same payload as the first, so only the source name can be the reason it is dropped.
    deepLinks.SendDeepLinkReceived("Other", R"({"campaign":"spring"})");
    const std::vector<std::string> expected{
        R"(ReportEvent(appsflyer_deeplink_received, {"campaign":"spring"}))",
        R"(ReportEvent(appsflyer_deeplink_received, {"deep_link":"https://example.test/x"}))",
    };
    EXPECT_EQ(sdk->calls.Calls(), expected);
}

TEST_F(AppMetricaTest, FilteredEventsNeverReachTheSdk)
{
    // Set after the service was initialised, so the filter has to be looked up when an event is
    // sent. The listed names are the ones held back.
    tarvel::AnalyticsFilter::SetAppMetricaAnalyticsFilter(
        std::make_shared<tarvel::EventsFilter>(std::vector<std::string>{"ad_inter_ilrd"}));
    service->SendEvent("ad_inter_ilrd", nullptr, false);
    service->SendEvent("kept", nullptr, false);
    EXPECT_EQ(sdk->calls.Calls(), std::vector<std::string>{"ReportEvent(kept)"});
}

TEST_F(AppMetricaTest, TheGameReachesTheBoundServiceThroughItsInterfaceAndItsFilter)
{
    tarvel::AnalyticsFilter::SetAppMetricaAnalyticsFilter(
        std::make_shared<tarvel::EventsFilter>(std::vector<std::string>{"OpenChest"}));
    auto& locator = tarvel::Tarvel::ServiceLocator();
    // Nothing has been bound yet, and an unanswered lookup gives null.
    EXPECT_EQ(locator.ResolveInterface<tarvel::IAppMetricaAnalytics>(), nullptr);
    // Bound under its concrete type, yet found below by the interface it implements.
    locator.Bind<tarvel::AppMetricaAnalyticsService>().FromInstance(service);
    std::shared_ptr<tarvel::IAppMetricaAnalytics> direct =
        locator.ResolveInterface<tarvel::IAppMetricaAnalytics>();
    ASSERT_NE(direct, nullptr);
    const JsonObject level{{"level_id", 3}};
    // Held back by the filter; the same event passes once Reset has lifted it, which is why a
    // single call is expected at the end.
    direct->SendEvent("OpenChest", &level, false);
    tarvel::AnalyticsFilter::Reset();
    direct->SendEvent("OpenChest", &level, false);
    EXPECT_EQ(sdk->calls.Calls(), std::vector<std::string>{R"(ReportEvent(OpenChest, {"level_id":3}))"});
}

TEST_F(AppMetricaTest, PurchasesGoOutUnderTheirOwnNamesAsTheMaskAllowsAndViewsNever)
{
    using Mask = tarvel::PurchaseEventsMask;
    struct Case
    {
        int mask;
        std::vector<std::string> sent;
    };
    // 7 lets all three purchase events through and 0 none; the other masks are built from the
    // named flags, alone and combined.
    for (const Case& c : {Case{7, {"purchase_click", "purchase_success", "purchase_failed"}}, Case{0, {}},
                          Case{static_cast<int>(Mask::PurchaseSuccess), {"purchase_success"}},
                          Case{static_cast<int>(Mask::PurchaseClick | Mask::PurchaseFailed),
                               {"purchase_click", "purchase_failed"}}})
    {
        // The SDK is shared by all rounds, so calls from the round before must not be counted
        // again.
        sdk->calls.Clear();
        tarvel::AppMetricaPurchasesAnalytics purchases(service);
        purchases.SetFilter(static_cast<Mask>(c.mask));
        // Store and offer views are logged under every mask, yet none of the expected lists names
        // them, not even for 7.
        purchases.LogStoreShow();
        purchases.LogOfferShow("starter", "Starter", "pack");
        purchases.LogPurchaseInit("shop", "pack", "Pack", "EUR", "4.99", "4.99");
        purchases.LogPurchaseSuccess("shop", "T1", "pack", "Pack", "Consumable", "EUR", "4.99", "4.99",
                                     "receipt", false, "key", "signature", "{}");
        purchases.LogPurchaseError("shop", "declined", "pack", "Pack", "EUR", "4.99", "4.99");
        std::vector<std::string> names;
        // Reduces calls to event names: ReportEvent(purchase_click, {...}) is cut after the
        // bracket and before the comma, leaving purchase_click. Calls such as SendEventsBuffer
        // have no bracket and are passed over by the prefix test before any cutting.
        for (const std::string& call : sdk->calls.Calls())
        {
            const auto open = call.find('(');
            const auto end = call.find_first_of(",)", open);
            if (call.rfind("ReportEvent(", 0) == 0)
                names.push_back(call.substr(open + 1, end - open - 1));
        }
        EXPECT_EQ(names, c.sent) << "mask " << c.mask;
    }
    // Checked after all rounds, so the receipt text passed to LogPurchaseSuccess must not be
    // logged whether the event is sent or masked.
    EXPECT_FALSE(log.Contains("receipt"));
}

}  // namespace
