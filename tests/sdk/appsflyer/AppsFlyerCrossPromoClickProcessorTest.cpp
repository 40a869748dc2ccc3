// Cross-promotion through the attribution SDK: impressions recorded, clicks attributed and, without a
// network, the promotion link opened with an escaped query.
#include <gtest/gtest.h>

#include "sdk/analytics/ads/ICrossPromoClickProcessor.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"
#include "tests/sdk/appsflyer/AppsFlyerFixture.h"
#include "tests/sdk/appsflyer/TestCrossPromoParams.h"
#include "vendors/device/SystemInfoStandIn.h"
#include "vendors/platform/UrlOpenerStandIn.h"
#include "vendors/platform/UrlOpeners.h"

namespace
{

using tarvel::Tarvel;

// Adds a recording URL opener to the shared fixture, so a click can be followed along both of its
// routes: the attribution call to the SDK and the promotion link opened on the device. The same ad
// parameters serve every test, and their values contain a space and an ampersand to exercise the
// escaping. Tests that expect callbacks must run StartSdk before the click, since the listener
// exists only after start-up.
class AppsFlyerCrossPromoClickProcessorTest : public appsflyertest::AppsFlyerFixture
{
protected:
    void SetUp() override
    {
        // The base class resets the shared state first and the opener is added on top; TearDown
        // undoes this in reverse order.
        AppsFlyerFixture::SetUp();
        vendors::UrlOpeners::Install(opener);
    }
    void TearDown() override
    {
        vendors::UrlOpeners::Install(nullptr);
        AppsFlyerFixture::TearDown();
    }

    std::shared_ptr<vendors::UrlOpenerStandIn> opener = std::make_shared<vendors::UrlOpenerStandIn>();
    appsflyertest::TestCrossPromoParams ad;
};

TEST_F(AppsFlyerCrossPromoClickProcessorTest, AnImpressionIsRecordedWithTheAdsParameters)
{
    tarvel::AppsFlyerAnalyticsCrossPromoAds adapter;
    adapter.SendAdImpressionReceived(ad);
    // The campaign travels as an argument of its own and is absent from the braces, whereas a
    // click below carries it both as an argument and as af_campaign.
    EXPECT_EQ(sdk->calls.Calls(), std::vector<std::string>{
                                      "recordCrossPromoteImpression com.example.racer spring sale {af_adset: "
                                      "banner, af_ad: Red&Fast, af_ad_id: cr 7, af_siteid: Hillshot}"});
    EXPECT_TRUE(log.Contains(
        R"(AppsFlyer: af_cross_promotion_impression: {"af_appid":"com.example.racer","af_campaign":"spring sale",)"
        R"("af_adset":"banner","af_ad":"Red&Fast","af_ad_id":"cr 7","af_siteid":"Hillshot"})"));
}

TEST_F(AppsFlyerCrossPromoClickProcessorTest, AClickIsAttributedAndOfflineAlsoOpensThePromotionLink)
{
    auto system = std::make_shared<vendors::SystemInfoStandIn>();
    Tarvel::ServiceLocator().Bind<vendors::ISystemInfoNative>().FromInstance(system);
    StartSdk();
    auto processor = Tarvel::ServiceLocator().Resolve<tarvel::ICrossPromoClickProcessor>();
    // Start-up must have bound this vendor's processor to the interface; the rest of the test
    // depends on it, hence the assertion.
    ASSERT_TRUE(dynamic_cast<tarvel::AppsFlyerCrossPromoClickProcessor*>(processor.get()));
    const std::string attributed =
        "com.example.racer spring sale {af_adset: banner, af_ad: Red&Fast, af_ad_id: cr 7, af_campaign: "
        "spring "
        "sale, af_siteid: Hillshot} with callbacks";

    struct Case
    {
        const char* reachability;
        bool opensLink;
    };
    // The click is attributed in both cases; only the unreachable network also opens the link.
    for (const Case c : {Case{"ReachableViaLocalAreaNetwork", false}, Case{"NotReachable", true}})
    {
        // The current values are read, one field is changed and the whole set is written back, so
        // the other system values stay as they were.
        vendors::SystemInfoValues values = system->Read();
        values.reachability = c.reachability;
        system->Set(values);
        sdk->calls.Clear();
        opener->Calls().Clear();
        processor->OnClick(ad);
        EXPECT_EQ(Calls("attributeAndOpenStore "), std::vector<std::string>{attributed}) << c.reachability;
        EXPECT_EQ(opener->Calls().Calls().size(), c.opensLink ? 1u : 0u) << c.reachability;
    }
    // The opener is cleared only at the start of a pass, so it still holds the link of the last,
    // offline case. In the query "Red&Fast" becomes Red%26Fast, as a bare ampersand would end the
    // value, and "cr 7" becomes cr%207.
    EXPECT_EQ(opener->Calls().Calls(),
              std::vector<std::string>{
                  "Open(https://promotion.attribution.example.com/com.example.racer?af_adset=banner&af_ad="
                  "Red%26Fast&af_ad_id=cr%207&af_campaign=spring%20sale&af_siteid=Hillshot)"});
    EXPECT_TRUE(log.Contains("AppsFlyer: af_cross_promotion: "));

    // The store link arrives after the click, through the callbacks that the click was made with.
    sdk->FireStoreLink("https://store/racer");
    EXPECT_TRUE(log.Contains("CrossPromo link: https://store/racer"));
}

TEST_F(AppsFlyerCrossPromoClickProcessorTest, AClickBeforeTheListenerIsBoundDoesNotLoseItForLaterClicks)
{
    // Made by hand before StartSdk, and the same instance is used for both clicks. If it
    // remembered the missing listener from the first one, the second would still go out without
    // callbacks.
    tarvel::AppsFlyerCrossPromoClickProcessor processor;
    processor.OnClick(ad);
    ASSERT_EQ(Calls("attributeAndOpenStore ").size(), 1u);
    EXPECT_NE(Calls("attributeAndOpenStore ")[0].find("without callbacks"), std::string::npos);
    StartSdk();
    // Drops the first click and the start-up calls, so the count of one below belongs to the
    // second click alone.
    sdk->calls.Clear();
    processor.OnClick(ad);
    ASSERT_EQ(Calls("attributeAndOpenStore ").size(), 1u);
    EXPECT_NE(Calls("attributeAndOpenStore ")[0].find("with callbacks"), std::string::npos);
}

}  // namespace
