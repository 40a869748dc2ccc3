// The counting ad adapters: event names and parameters, counters, and the ad-needed de-duplication.
#include <gtest/gtest.h>

#include "engine/base/ManualClock.h"
#include "sdk/analytics/ads/AbstractAnalyticsMediationBannerAdsWithCounters.h"
#include "sdk/analytics/ads/AbstractAnalyticsMediationInterAdsWithCounters.h"
#include "sdk/analytics/ads/AbstractAnalyticsMediationRewardedAdsWithCounters.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "tests/sdk/analytics/support/AnalyticsFixture.h"
#include "tests/sdk/analytics/support/TestAdParams.h"
#include "vendors/Natives.h"
#include "vendors/apputility/SoundUtilityStandIn.h"

namespace analyticstest
{
namespace
{

using tarvel::AdActionResultType;
using tarvel::AdType;

class CountersTest : public AnalyticsFixture
{
protected:
    void SetUp() override
    {
        AnalyticsFixture::SetUp();
        // The global clock gets a raw pointer to a member of this fixture, so it is valid only
        // while the test object lives.
        engine::Clock::Install(&clock);
        sound = std::make_shared<vendors::SoundUtilityStandIn>();
        // Volume 2 of 3 gives 0.666..., which the try-show event must carry as the text "0.67".
        sound->SetVolume(2, 3);
        vendors::Natives::Install(sound);
    }
    void TearDown() override
    {
        // Taken out while the clock member still exists; left installed, it would be a dangling
        // pointer for the next test that reads the time.
        engine::Clock::Install(nullptr);
        vendors::Natives::Reset();
        AnalyticsFixture::TearDown();
    }

    // Time stands still unless a test advances it, so two calls in a row happen at the same
    // moment.
    engine::ManualClock clock{630'000'000'000'000'000};
    std::shared_ptr<vendors::SoundUtilityStandIn> sound;
    std::shared_ptr<tarvel::AnalyticsGameService> game = std::make_shared<tarvel::AnalyticsGameService>();
    std::shared_ptr<RecordingService> vendor = std::make_shared<RecordingService>();
    TestAdParams params;
};

// One params object goes through a whole ad life. The failed load raises retry from 0 to 1 for the
// response that follows; the close raises num from 1 to 2, and the next request is back at retry
// 0.
TEST_F(CountersTest, InterstitialLifecycleNumbersByCloseAndCountsRetries)
{
    tarvel::AbstractAnalyticsMediationInterAdsWithCounters inter(game, vendor);
    params.revenue = 0.25;
    params.errorCode = 3;
    params.errorMessage = "no fill";
    params.impression = tarvel::JsonObject{{"med", "FromImpression"}, {"value", 0.25}};
    inter.SendAdRequested(params);
    inter.SendAdLoadFailed(params);
    inter.SendAdLoaded(params);
    inter.SendAdImpressionReceived(params);
    inter.SendAdTryShow(params);
    inter.SendAdShow(params);
    inter.SendAdClicked(params);
    inter.SendAdFullyWatched(params);  // interstitials report no full view
    inter.SendAdClosed(params);
    inter.SendAdRequested(params);
    // Destroying an interstitial sends nothing: eleven calls give nine events, with this one and
    // the full view silent.
    inter.SendAdDestroy(params);

    const std::vector<std::string> expected{
        R"(ad_inter_request {"med":"Med","num":1,"retry":0})",
        R"(ad_inter_response_error {"med":"Med","num":1,"retry":0,"errcode":3,"errtext":"no fill"})",
        R"(ad_inter_response {"med":"Med","ad_network":"Net","num":1,"retry":1,"revenue":0.25,"creative_id":"cr1"})",
        // Impression pairs overwrite the mediation name.
        R"(ad_inter_ilrd {"med":"FromImpression","value":0.25,"num":1,"creative_id":"cr1"})",
        R"(ad_inter_try_show {"med":"Med","ad_network":"Net","num":1,"placement":"level_end","creative_id":"cr1","volume_music_value":"0.67","volume_music_muted":false})",
        R"(ad_inter_show {"med":"Med","ad_network":"Net","num":1,"placement":"level_end","creative_id":"cr1"})",
        R"(ad_inter_click {"med":"Med","ad_network":"Net","num":1,"placement":"level_end","creative_id":"cr1"})",
        R"(ad_inter_close {"med":"Med","ad_network":"Net","num":1,"placement":"level_end","creative_id":"cr1"})",
        R"(ad_inter_request {"med":"Med","num":2,"retry":0})",
    };
    // Whole strings are compared, so the order of events and of the keys inside them counts as
    // much as the values.
    EXPECT_EQ(vendor->sent, expected);
    // Only the click is forced.
    EXPECT_EQ(vendor->forced,
              (std::vector<bool>{false, false, false, false, false, false, true, false, false}));
}

TEST_F(CountersTest, RewardedReportsTheFullView)
{
    tarvel::AbstractAnalyticsMediationRewardedAdsWithCounters rewarded(game, vendor);
    params.type = AdType::RewardedVideo;
    rewarded.SendAdFullyWatched(params);
    // Ends the test when nothing was sent, since the next line reads element 0.
    ASSERT_EQ(vendor->sent.size(), 1u);
    // With start position 0, rfind can match only at the front, so this checks the event name and
    // leaves the parameters open.
    EXPECT_EQ(vendor->sent[0].rfind("ad_reward_full {", 0), 0u);
}

// A banner takes its next number when it loads, not when it closes. The first load reports num 1;
// two failures then report num 2 with retry 0 and 1, and the second load reports num 2 with retry
// 2.
TEST_F(CountersTest, BannerNumbersByLoadAndReportsVisibility)
{
    tarvel::AbstractAnalyticsMediationBannerAdsWithCounters banner(game, vendor);
    params.type = AdType::Banner;
    banner.SendAdLoaded(params);
    banner.SendAdImpressionReceived(params);
    banner.SendAdLoadFailed(params);
    banner.SendAdLoadFailed(params);
    banner.SendAdLoaded(params);
    // Events carry the counters from before the step: the last load was sent as num 2, retry 2,
    // and leaves them at 3 and 0.
    EXPECT_EQ(banner.Number(), 3);
    EXPECT_EQ(banner.Retry(), 0);
    // For banners, show and close share one event name and differ in visible, "on" or "off".
    banner.SendAdShow(params);
    banner.SendAdClosed(params);
    // None of these exist for banners.
    banner.SendAdNeeded(params);
    banner.SendAdTryShow(params);
    banner.SendAdShowFailed(params);
    banner.SendAdFullyWatched(params);
    banner.SendAdTryDestroy(params);

    const std::vector<std::string> expected{
        R"(ad_banner_response {"med":"Med","ad_network":"Net","num":1,"retry":0,"creative_id":"cr1"})",
        R"(ad_banner_ilrd {"med":"Med","num":1,"creative_id":"cr1"})",
        R"(ad_banner_response_error {"med":"Med","num":2,"retry":0,"errcode":0,"errtext":""})",
        R"(ad_banner_response_error {"med":"Med","num":2,"retry":1,"errcode":0,"errtext":""})",
        R"(ad_banner_response {"med":"Med","ad_network":"Net","num":2,"retry":2,"creative_id":"cr1"})",
        R"(ad_banner_visible {"visible":"on","placement":"level_end"})",
        R"(ad_banner_visible {"visible":"off","placement":"level_end"})",
    };
    EXPECT_EQ(vendor->sent, expected);
    EXPECT_FALSE(log.Contains("empty event name"));
}

// Two ad-needed calls and what happens between them. expectedEvents is 1 when the second call is
// dropped as a repeat and 2 when both are sent.
struct NeededCase
{
    const char* name;
    AdType type;
    double secondsApart;
    bool secondCached;
    bool levelReportBetween;
    // Moves the UTC reading an hour back after the wait.
    bool wallClockSetBack;
    size_t expectedEvents;
};

class AdNeededTest : public CountersTest, public ::testing::WithParamInterface<NeededCase>
{
};

// The second call is a repeat if it comes soon enough with the same cached state and no level
// start in between. The window ends after 10 s and by 20 s for interstitials, and between 59 s and
// 61 s for rewarded ads.
TEST_P(AdNeededTest, DropsRepeatsWithinTheWindow)
{
    const NeededCase& c = GetParam();
    // Held through the interface so that the same steps run against both adapters.
    std::unique_ptr<tarvel::IAnalyticsMediationAds> adapter;
    if (c.type == AdType::Interstitial)
        adapter = std::make_unique<tarvel::AbstractAnalyticsMediationInterAdsWithCounters>(game, vendor);
    else
        adapter = std::make_unique<tarvel::AbstractAnalyticsMediationRewardedAdsWithCounters>(game, vendor);
    params.type = c.type;
    params.result = AdActionResultType::NotAvailable;
    adapter->SendAdNeeded(params);
    // Must come before the set-back, which is computed from the time already advanced. In that
    // case UTC ends up behind the first call, yet the second must still be sent, so a plain UTC
    // difference would fail it.
    clock.Advance(c.secondsApart);
    if (c.wallClockSetBack)
        clock.SetUtcNowTicks(clock.UtcNowTicks() - 36'000'000'000LL);  // an hour back
    if (c.levelReportBetween)
        game->NotifyLevelStart(1, "", nullptr);
    if (c.secondCached)
        params.result = AdActionResultType::Success;
    // Same placement as the first call, so what can let this one through is the elapsed time, the
    // level start or the changed result.
    adapter->SendAdNeeded(params);
    EXPECT_EQ(vendor->sent.size(), c.expectedEvents) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AdNeededTest,
    ::testing::Values(NeededCase{"inter 10 s", AdType::Interstitial, 10, false, false, false, 1},
                      NeededCase{"inter 20 s", AdType::Interstitial, 20, false, false, false, 2},
                      NeededCase{"inter level between", AdType::Interstitial, 10, false, true, false, 2},
                      NeededCase{"rewarded 59 s", AdType::RewardedVideo, 59, false, false, false, 1},
                      NeededCase{"rewarded 59 s now cached", AdType::RewardedVideo, 59, true, false, false,
                                 2},
                      NeededCase{"rewarded 61 s", AdType::RewardedVideo, 61, false, false, false, 2},
                      NeededCase{"clock set back", AdType::Interstitial, 20, false, false, true, 2}));

// The clock does not move between the calls, so the second is sent because its placement and
// cached state differ. A need does not raise num, which stays 1.
TEST_F(CountersTest, NeededReportCarriesTheCachedFlagAsNumber)
{
    tarvel::AbstractAnalyticsMediationInterAdsWithCounters inter(game, vendor);
    params.result = AdActionResultType::NotAvailable;
    inter.SendAdNeeded(params);
    params.placement = "other";
    params.result = AdActionResultType::Success;
    inter.SendAdNeeded(params);
    const std::vector<std::string> expected{
        R"(ad_inter_needed {"med":"Med","num":1,"ad_in_cache":0,"placement":"level_end"})",
        R"(ad_inter_needed {"med":"Med","num":1,"ad_in_cache":1,"placement":"other"})",
    };
    EXPECT_EQ(vendor->sent, expected);
}

}  // namespace
}  // namespace analyticstest
