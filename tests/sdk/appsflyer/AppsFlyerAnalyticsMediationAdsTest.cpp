// The attribution ad adapter: every impression's revenue to the ad-revenue call with the mediation's code,
// and milestones of fully watched videos.
#include <gtest/gtest.h>

#include "engine/base/LogCapture.h"
#include "engine/base/SettingsStore.h"
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "tests/sdk/analytics/support/TestAdParams.h"
#include "vendors/appsflyer/AppsFlyerNative.h"
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

namespace
{

using tarvel::AdType;

// The attribution service as the adapter sees it: what it was asked to send through the filter.
struct RecordingAnalytics final : public tarvel::IAnalytics
{
    // Parallel to forced: entry i of both lists comes from the same SendEvent call.
    std::vector<std::string> sent;
    std::vector<bool> forced;
    std::string ServiceName() const override { return "AppsFlyer"; }
    void SendEvent(std::string_view name, const tarvel::JsonObject*, bool force) override
    {
        sent.emplace_back(name);
        forced.push_back(force);
    }
};

class AppsFlyerAnalyticsMediationAdsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Install hands back the store it replaces, which is kept for TearDown. The log level is
        // written to the current store, so the in-memory one has to be in place before that line.
        previousStore = engine::SettingsStore::Install(engine::SettingsStore::OpenInMemory());
        engine::SettingsStore::Current().SetString(tarvel::LoggingSettings::kLogLevelKey, "Info");
        vendors::AppsFlyerNative::Install(sdk);
    }
    void TearDown() override
    {
        // The installed SDK is process-wide, so it is removed here rather than left for the next
        // test.
        vendors::AppsFlyerNative::Install(nullptr);
        engine::SettingsStore::Install(std::move(previousStore));
    }

    std::unique_ptr<engine::SettingsStore> previousStore;
    std::shared_ptr<vendors::AppsFlyerSdkStandIn> sdk = std::make_shared<vendors::AppsFlyerSdkStandIn>();
    std::shared_ptr<RecordingAnalytics> service = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<tarvel::AnalyticsMediationAdsService> adsService =
        std::make_shared<tarvel::AnalyticsMediationAdsService>();
    engine::LogCapture log;
};

TEST_F(AppsFlyerAnalyticsMediationAdsTest, ImpressionRevenueGoesToTheSdkWithTheMediationsCode)
{
    struct Case
    {
        const char* mediation;
        const char* expectedCall;
        bool unsupported;
    };
    // IronSource maps to 2 and AppLovin to 3, and the other names end up at 13. "Editor" gets 13
    // as a known name, without the warning, whereas "applovin" and the empty name get 13 with it.
    // An unknown mediation therefore still reports its revenue. The recorded call prints the
    // amount with six decimals, so 0.0021 appears as 0.002100.
    const Case cases[] = {
        {"IronSource", "logAdRevenue Pangle 2 USD 0.002100", false},
        {"AppLovin", "logAdRevenue Pangle 3 USD 0.002100", false},
        {"Editor", "logAdRevenue Pangle 13 USD 0.002100", false},
        {"applovin", "logAdRevenue Pangle 13 USD 0.002100", true},  // the names are compared exactly
        {"", "logAdRevenue Pangle 13 USD 0.002100", true},
    };
    tarvel::AppsFlyerAnalyticsMediationAds ads(adsService, service);
    for (const Case& c : cases)
    {
        sdk->calls.Clear();
        log.Clear();
        analyticstest::TestAdParams params;
        params.type = AdType::RewardedVideo;
        params.mediation = c.mediation;
        params.network = "Pangle";
        params.revenue = 0.0021;
        ads.SendAdImpressionReceived(params);
        EXPECT_EQ(sdk->calls.Calls(), std::vector<std::string>{c.expectedCall}) << c.mediation;
        EXPECT_EQ(log.Contains("Not supported mediation: " + std::string(c.mediation) + "."), c.unsupported)
            << c.mediation;
        EXPECT_TRUE(log.Contains("AppsFlyer: Revenue: Format: RewardedVideo, Mediation: " +
                                 std::string(c.mediation) + ", AdNetwork: Pangle, Revenue: 0.0021"))
            << c.mediation;
    }
    EXPECT_TRUE(service->sent.empty());  // revenue is not an event the filter could block
}

TEST_F(AppsFlyerAnalyticsMediationAdsTest, FullViewMilestonesStopAtTheirMaximum)
{
    auto ads = std::make_shared<tarvel::AppsFlyerAnalyticsMediationAds>(adsService, service);
    // The ad types are flags joined into one mask. The adapter is registered for these two only,
    // which is why the banner below cannot take the same route.
    adsService->AddAnalyticsAds(ads, AdType::RewardedVideo | AdType::Interstitial);
    analyticstest::TestAdParams params;
    params.type = AdType::RewardedVideo;
    // Views 5 and 10 each send a milestone, and the eleventh sends nothing.
    for (int view = 1; view <= 11; ++view)
        adsService->SendAdFullyWatched(params);
    // Interstitials are counted apart from rewarded videos: their first milestone is again 5, not
    // a continuation from 11. Twenty views give 5, 10 and 15 but no 20, so 15 is the last one.
    params.type = AdType::Interstitial;
    for (int view = 1; view <= 20; ++view)
        adsService->SendAdFullyWatched(params);
    params.type = AdType::Banner;
    // Called on the adapter itself because banners are outside the registered mask. The adapter
    // answers with a log line and sends no event.
    ads->SendAdFullyWatched(params);

    EXPECT_EQ(service->sent,
              (std::vector<std::string>{"af_ad_reward5", "af_ad_reward10", "af_ad_interstitial5",
                                        "af_ad_interstitial10", "af_ad_interstitial15"}));
    // One false per milestone: none of them asks to be forced past the filter.
    EXPECT_EQ(service->forced, std::vector<bool>(5, false));
    EXPECT_TRUE(log.Contains("AppsFlyerAnalyticsMediationAds: Not supported AdType (Banner)"));
}

}  // namespace
