// The in-house ad adapters: which ad reports become events, how closes and loads move the counters, and
// the destroy reports of interstitials and rewarded videos.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/orvanta/OrvantaMediationBannerAds.h"
#include "sdk/orvanta/OrvantaMediationInterAds.h"
#include "sdk/orvanta/OrvantaMediationRewardedAds.h"
#include "sdk/orvanta/OrvantaService.h"
#include "tests/sdk/analytics/support/TestAdParams.h"
#include "tests/sdk/orvanta/support/VendorFixture.h"

namespace vendortest
{
namespace
{

using analyticstest::TestAdParams;
using tarvel::AbstractAnalyticsMediationAdsWithCounters;
using tarvel::IMediationAdActionParams;
using Report = void (AbstractAnalyticsMediationAdsWithCounters::*)(const IMediationAdActionParams&);

// Makes ad adapters directly over a service and a game service, without the SDK start, so their
// counters can be followed from the first report.
class OrvantaMediationAdsTest : public VendorFixture
{
protected:
    void SetUp() override
    {
        VendorFixture::SetUp();
        service = std::make_shared<tarvel::OrvantaService>();
        plugin->calls.Clear();
    }
    // Leaves the event name and its data from each recorded call by cutting the fixed prefix and
    // the last bracket.
    std::vector<std::string> Events() const
    {
        const std::string prefix = "logEvent(null, ";
        std::vector<std::string> events;
        for (const std::string& call : PluginCalls("logEvent"))
            events.push_back(call.substr(prefix.size(), call.size() - 1 - prefix.size()));
        return events;
    }

    std::shared_ptr<tarvel::AnalyticsGameService> game = std::make_shared<tarvel::AnalyticsGameService>();
    std::shared_ptr<tarvel::OrvantaService> service;
};

// Interstitials go from 1 to 3 with two closes, and rewarded videos from 1 to 2 with one. The
// banner gets a close and a load but ends at 2, so just one of these moves its number.
TEST_F(OrvantaMediationAdsTest, ShowsClicksAndClosesAreNotSentButMoveTheCounters)
{
    struct Case
    {
        const char* name;
        // A factory rather than a ready adapter, so each case builds its own inside the loop and
        // begins at number 1.
        std::function<std::shared_ptr<AbstractAnalyticsMediationAdsWithCounters>()> make;
        std::vector<Report> silent;  // reports that send nothing
        int numberAfter;             // after the silent reports, starting from 1
    };
    auto inter = [this]
    {
        return std::make_shared<tarvel::OrvantaMediationInterAds>(game, service);
    };
    auto rewarded = [this]
    {
        return std::make_shared<tarvel::OrvantaMediationRewardedAds>(game, service);
    };
    auto banner = [this]
    {
        return std::make_shared<tarvel::OrvantaMediationBannerAds>(game, service);
    };
    using A = AbstractAnalyticsMediationAdsWithCounters;
    const Case cases[] = {
        {"interstitial", inter, {&A::SendAdShow, &A::SendAdClicked, &A::SendAdClosed, &A::SendAdClosed}, 3},
        {"rewarded",
         rewarded,
         {&A::SendAdShow, &A::SendAdFullyWatched, &A::SendAdClicked, &A::SendAdNeeded, &A::SendAdClosed},
         2},
        {"banner", banner, {&A::SendAdShow, &A::SendAdClicked, &A::SendAdClosed, &A::SendAdLoaded}, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        plugin->calls.Clear();
        std::shared_ptr<A> adapter = c.make();
        TestAdParams params;
        adapter->SendAdLoadFailed(params);  // retry 1, and one event to tell the others apart from
        // The reports are member pointers of the common base, so one loop serves all three
        // adapters. The raw pointer is taken because shared_ptr has no ->* operator.
        for (Report report : c.silent)
            (adapter.get()->*report)(params);
        // The failed load accounts for the single event. If a report from the silent list sent
        // anything, the count would be higher.
        EXPECT_EQ(Events().size(), 1u) << testing::PrintToString(Events());
        EXPECT_EQ(adapter->Number(), c.numberAfter);
        EXPECT_EQ(adapter->Retry(), 0);  // the last close or load resets it
    }
}

// The close moves the interstitial to number 2, while the rewarded adapter has its own counter and
// stays at 1. Both failed loads show retry 0: the event carries the count from before the failure,
// and the destroy between them sets it back from 1 to 0.
TEST_F(OrvantaMediationAdsTest, DestroyReportsCarryNumberUnitCreativeAndRevenue)
{
    tarvel::OrvantaMediationInterAds inter(game, service);
    tarvel::OrvantaMediationRewardedAds rewarded(game, service);
    TestAdParams params;
    params.revenue = 0.0125;
    params.errorCode = 7;
    params.errorMessage = "busy";
    inter.SendAdClosed(params);
    inter.SendAdTryDestroy(params);
    inter.SendAdLoadFailed(params);
    inter.SendAdDestroy(params);  // resets the retry count first
    inter.SendAdLoadFailed(params);
    // An empty ad unit is left out of the event altogether, so the last expected line has no
    // adUnitId key. The failed destroy adds the error code and text, which the other destroy
    // reports do not carry even though the parameters hold them.
    params.adUnit.clear();
    rewarded.SendAdDestroyFailed(params);
    EXPECT_EQ(
        Events(),
        (std::vector<std::string>{
            R"(ad_inter_try_destroy, {"med":"Med","ad_network":"Net","num":2,"adUnitId":"unit","creative_id":"cr1","revenue":0.0125})",
            R"(ad_inter_response_error, {"med":"Med","num":2,"retry":0,"errcode":7,"errtext":"busy"})",
            R"(ad_inter_destroy, {"med":"Med","ad_network":"Net","num":2,"adUnitId":"unit","creative_id":"cr1","revenue":0.0125})",
            R"(ad_inter_response_error, {"med":"Med","num":2,"retry":0,"errcode":7,"errtext":"busy"})",
            R"(ad_reward_destroy_error, {"med":"Med","ad_network":"Net","num":1,"creative_id":"cr1","revenue":0.0125,"errcode":7,"errtext":"busy"})",
        }));
}

}  // namespace
}  // namespace vendortest
