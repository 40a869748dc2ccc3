// The mediation-ads category: fan-out per ad type, the stored full-view counts and the mediation
// start-up reports of its adapters.
#include <gtest/gtest.h>

#include "sdk/analytics/ads/AbstractAnalyticsAdMediations.h"
#include "sdk/analytics/ads/AbstractAnalyticsMediationAds.h"
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"
#include "sdk/analytics/ads/CustomAdapterRequestAdData.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"
#include "tests/sdk/analytics/support/TestAdParams.h"

namespace analyticstest
{
namespace
{

using tarvel::AdType;

// Notes the full-view count it reads while a full view fans out.
class CountReader : public tarvel::AbstractAnalyticsMediationAds
{
public:
    using AbstractAnalyticsMediationAds::AbstractAnalyticsMediationAds;
    std::vector<int> seen;
    // Reads the count through the base class in the middle of the fan-out and sends no event, so a
    // count raised too late would show up in seen.
    void SendAdFullyWatched(const tarvel::IMediationAdActionParams& params) override
    {
        seen.push_back(GetFullViewsCount(params.AdType()));
    }
};

// The service is held by shared_ptr because adapters take it as a constructor argument and one
// test adds it to itself.
class MediationAdsServiceTest : public AnalyticsFixture
{
protected:
    std::shared_ptr<tarvel::AnalyticsMediationAdsService> service =
        std::make_shared<tarvel::AnalyticsMediationAdsService>();
    std::shared_ptr<RecordingService> vendor = std::make_shared<RecordingService>();
    TestAdParams params;
};

// One reader is registered for two ad types, whose counts must stay apart.
TEST_F(MediationAdsServiceTest, FullViewIsCountedBeforeTheFanOutAndStored)
{
    auto reader = std::make_shared<CountReader>(service, vendor);
    service->AddAnalyticsAds(reader, AdType::RewardedVideo | AdType::Interstitial);
    // If this added the reader a second time, three rewarded views would leave six entries in seen
    // instead of three.
    service->AddAnalyticsAds(reader, AdType::RewardedVideo);  // already held
    params.type = AdType::RewardedVideo;
    for (int i = 0; i < 3; ++i)
        service->SendAdFullyWatched(params);
    params.type = AdType::Interstitial;
    service->SendAdFullyWatched(params);
    // The first view reads 1, not 0, so the count goes up before the adapters are called. The last
    // entry is the interstitial's own first view.
    EXPECT_EQ(reader->seen, (std::vector<int>{1, 2, 3, 1}));
    // The counts must also reach the settings store, under a separate key per ad type.
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("Tarvel.RewardedVideoCount"), 3);
    EXPECT_EQ(engine::SettingsStore::Current().GetInt("Tarvel.InterstitialVideoCount"), 1);

    // A banner has no adapters: dropped, and its count is not kept.
    params.type = AdType::Banner;
    service->SendAdFullyWatched(params);
    EXPECT_EQ(service->GetFullViewsCount(AdType::Banner), 0);
    EXPECT_TRUE(log.Contains("Counting full AdType(Banner) views not implemented"));
}

// Being under the maximum is not enough: with 10, the value 5 notifies but 4 does not, and 15 is
// past it. A given set replaces that rule, so 7 passes despite a maximum of 0, and 5 fails because
// the set lacks it.
TEST_F(MediationAdsServiceTest, MilestoneRuleUsesTheOverrideSetWhenGiven)
{
    const std::set<int> overrides{3, 7};
    struct Case
    {
        int value, max;
        // Null means no override set; otherwise it points to overrides above, which outlives the
        // cases.
        const std::set<int>* set;
        bool expected;
    };
    for (const Case& c :
         {Case{5, 10, nullptr, true}, Case{15, 10, nullptr, false}, Case{4, 10, nullptr, false},
          Case{7, 0, &overrides, true}, Case{5, 10, &overrides, false}})
        EXPECT_EQ(tarvel::AbstractAnalyticsMediationAds::IsShouldNotify(c.value, c.max, c.set), c.expected)
            << c.value;
}

// Adds nothing of its own, so what the vendor records comes from the base class.
class MediationRecorder : public tarvel::AbstractAnalyticsAdMediations
{
public:
    using AbstractAnalyticsAdMediations::AbstractAnalyticsAdMediations;
};

// Supports only the start-up reports.
class PlainMediation : public tarvel::IAnalyticsAdMediations
{
public:
    // Shows that a start-up report reaches this adapter as well as the recorder.
    int inits = 0;
    void SendMediationInit(std::string_view, std::string_view) override { ++inits; }
    void SendMediationInitSuccess(std::string_view, std::string_view) override {}
    void SendMediationInitFail(std::string_view, std::string_view) override {}
};

TEST_F(MediationAdsServiceTest, MediationAndCustomAdapterReports)
{
    auto plain = std::make_shared<PlainMediation>();
    service->AddAnalyticsAdMediations(std::make_shared<MediationRecorder>(vendor));
    service->AddAnalyticsAdMediations(plain);
    // The service is itself a mediation adapter. Were it kept in its own list, a report would fan
    // out back into the service without end.
    service->AddAnalyticsAdMediations(service);  // ignored
    service->SendMediationInit("Med", "1.2");
    service->SendMediationInitSuccess("Med", "1.2");
    service->SendMediationInitFail("Med", "1.2");

    tarvel::CustomAdapterRequestAdData data;
    data.mediation = "Med";
    data.adapter = "Custom";
    data.time = 1.5f;
    data.errorCode = 7;
    data.errorMessage = "timeout";
    data.data = tarvel::JsonObject{{"extra", 1}};
    // The name that takes the place of {0} for each ad type; None falls to "unknown".
    const struct
    {
        AdType type;
        const char* name;
    } types[] = {{AdType::RewardedVideo, "reward"},
                 {AdType::Interstitial, "inter"},
                 {AdType::Banner, "banner"},
                 {AdType::InGameAds, "ingameads"},
                 {AdType::None, "unknown"}};
    for (const auto& t : types)
        EXPECT_EQ(tarvel::AbstractAnalyticsAdMediations::GetAdEventName("custom_ad_{0}_request", t.type),
                  std::string("custom_ad_") + t.name + "_request");
    data.adType = AdType::Interstitial;
    // The same data goes into four reports, which take different parts of it: the start leaves out
    // the time, the success adds time and the extra pairs, the failure adds the error to those,
    // and the timeout has the time alone. The time 1.5 is sent as the text "1.50".
    service->SendCustomAdapterAdRequestStart(data);
    service->SendCustomAdapterAdRequestSuccess(data);
    service->SendCustomAdapterAdRequestFail(data);
    service->SendCustomAdapterAdRequestTimeout(data);

    const std::vector<std::string> expected{
        R"(med_sdk_init {"med":"Med","ver":"1.2"})",
        R"(med_sdk_init_success {"med":"Med","ver":"1.2"})",
        R"(med_sdk_init_error {"med":"Med","ver":"1.2"})",
        R"(custom_ad_inter_request {"med":"Med","adapter":"Custom"})",
        R"(custom_ad_inter_response {"med":"Med","adapter":"Custom","time":"1.50","extra":1})",
        R"(custom_ad_inter_response_error {"med":"Med","adapter":"Custom","time":"1.50","extra":1,"errcode":7,"errtext":"timeout"})",
        R"(custom_ad_inter_response_timeout {"med":"Med","adapter":"Custom","time":"1.50"})",
    };
    EXPECT_EQ(vendor->sent, expected);
    // One init was sent, so one is counted; the custom adapter reports do not touch this count.
    EXPECT_EQ(plain->inits, 1);
}

}  // namespace
}  // namespace analyticstest
