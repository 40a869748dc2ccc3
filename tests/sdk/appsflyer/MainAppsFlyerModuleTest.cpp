// The attribution service's main module: one adapter per kind, each registered once with its category
// service, and the conversion source registered with user analytics.
#include <gtest/gtest.h>

#include "sdk/analytics/ads/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/appsflyer/MainAppsFlyerModule.h"
#include "sdk/core/utils/JsonUtility.h"
#include "tests/sdk/analytics/support/TestAdParams.h"
#include "tests/sdk/appsflyer/AppsFlyerFixture.h"
#include "tests/sdk/appsflyer/TestCrossPromoParams.h"

namespace
{

using tarvel::AdType;
using tarvel::Tarvel;

// Checks that the main module hands out one shared adapter per kind and that asking again does not
// register it twice. The tests ask the module directly, then send a report through the category
// service found in the service locator and count the SDK calls it causes. A double registration
// would show there as extra calls. The recorder below stands at the far end of the conversion
// route, from the SDK answer through user analytics.
class ConversionRecorder final : public tarvel::IAnalyticsConversion
{
public:
    std::vector<std::string> received;
    void SendConversion(std::string_view serviceName, const tarvel::JsonObject& data) override
    {
        received.push_back(std::string(serviceName) + " " + tarvel::JsonUtility::Serialize(data));
    }
};

class MainAppsFlyerModuleTest : public appsflyertest::AppsFlyerFixture
{
protected:
    // Needs StartSdk first, so that the service can be resolved and has modules. The cast is to a
    // reference, so a first module of another class throws std::bad_cast and fails the test.
    tarvel::MainAppsFlyerModule& Main()
    {
        auto service = Tarvel::ServiceLocator().Resolve<tarvel::AppsFlyerAnalyticsService>();
        return dynamic_cast<tarvel::MainAppsFlyerModule&>(*service->Modules().front());
    }
};

TEST_F(MainAppsFlyerModuleTest, EachAdapterIsBuiltOnceAndReportsOncePerCategory)
{
    StartSdk();
    tarvel::MainAppsFlyerModule& main = Main();
    // The results are shared pointers, so equality means the same object and not merely an equal
    // one. InGameAds has no mediation adapter and gives null.
    const auto ads = main.TryGetMediationAdsAnalytics(AdType::RewardedVideo);
    ASSERT_TRUE(ads);
    EXPECT_EQ(main.TryGetMediationAdsAnalytics(AdType::Interstitial), ads);
    EXPECT_EQ(main.TryGetMediationAdsAnalytics(AdType::Banner), ads);
    EXPECT_FALSE(main.TryGetMediationAdsAnalytics(AdType::InGameAds));
    const auto crossPromo = main.TryGetCrossPromoAnalytics(AdType::Banner);
    ASSERT_TRUE(crossPromo);
    // Cross promotion covers other types than mediation: Banner and InGameAds share an adapter,
    // while RewardedVideo has none.
    EXPECT_EQ(main.TryGetCrossPromoAnalytics(AdType::InGameAds), crossPromo);
    EXPECT_FALSE(main.TryGetCrossPromoAnalytics(AdType::RewardedVideo));

    // Through the category services: one SDK call per report, so nothing was added twice.
    sdk->calls.Clear();
    auto adsService = Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsMediationAdsService>();
    analyticstest::TestAdParams impression;
    impression.mediation = "AppLovin";
    impression.revenue = 0.5;
    // The adapter was asked for three times above. Three reports giving three calls shows that
    // those requests left one registration.
    for (const AdType type : {AdType::RewardedVideo, AdType::Interstitial, AdType::Banner})
    {
        impression.type = type;
        adsService->SendAdImpressionReceived(impression);
    }
    EXPECT_EQ(Calls("logAdRevenue ").size(), 3u);

    Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsInAppPurchasesService>()->LogPurchaseSuccess(
        "shop", "tx1", "coins_100", "Coins", "Consumable", "EUR", "1.99", "1.99", "receipt", false, "key",
        "signature", "{}");
    EXPECT_EQ(Calls("validateAndSendInAppPurchase ").size(), 1u);

    appsflyertest::TestCrossPromoParams promo;
    promo.type = AdType::Banner;
    Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsCrossPromoAdsService>()->SendAdImpressionReceived(
        promo);
    // The adapter was asked for twice above, yet one report gives one call.
    EXPECT_EQ(Calls("recordCrossPromoteImpression ").size(), 1u);
}

TEST_F(MainAppsFlyerModuleTest, NewConversionDataReachesUserAnalyticsOncePerPayload)
{
    StartSdk();
    auto conversions = std::make_shared<ConversionRecorder>();
    Tarvel::ServiceLocator().Resolve<tarvel::IAnalyticsUserService>()->AddAnalyticsConversion(conversions);
    Main().TryGetUserAnalytics();  // asked again: the same source, not registered twice
    // The first two payloads differ only in is_first_launch, which does not count as a difference,
    // so three answers give two reports. The idfa is removed before the data reaches the recorder.
    sdk->FireConversionSuccess(R"({"af_status":"Non-organic","is_first_launch":true,"idfa":"AD-1"})");
    sdk->FireConversionSuccess(R"({"af_status":"Non-organic","is_first_launch":false,"idfa":"AD-1"})");
    sdk->FireConversionSuccess(R"({"af_status":"Organic"})");
    EXPECT_EQ(conversions->received,
              (std::vector<std::string>{R"(AppsFlyer {"af_status":"Non-organic","is_first_launch":true})",
                                        R"(AppsFlyer {"af_status":"Organic"})"}));
}

}  // namespace
