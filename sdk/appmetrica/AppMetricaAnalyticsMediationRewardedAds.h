// AppMetricaAnalyticsMediationRewardedAds: of the rewarded video reports, only the impression and the
// try-show reach AppMetrica, each flushed at once.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationRewardedAdsWithCounters.h"

namespace tarvel
{

// Inherits the base class's constructors, so it is built with the same arguments and adds no state
// of its own.
class AppMetricaAnalyticsMediationRewardedAds final : public AbstractAnalyticsMediationRewardedAdsWithCounters
{
public:
    using AbstractAnalyticsMediationRewardedAdsWithCounters::
        AbstractAnalyticsMediationRewardedAdsWithCounters;

    // This override and the next are the two that still call their base versions, so counting done
    // there continues for them.
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;
    void SendAdTryShow(const IMediationAdActionParams& params) override;

    // The empty bodies from here on end the report before the base class sees it, so whatever the
    // base would do for these steps, counters included, does not happen. Removing one of them
    // brings the base handling back for that step.
    void SendAdRequested(const IMediationAdActionParams&) override {}
    void SendAdLoaded(const IMediationAdActionParams&) override {}
    void SendAdLoadFailed(const IMediationAdActionParams&) override {}
    void SendAdShow(const IMediationAdActionParams&) override {}
    void SendAdShowFailed(const IMediationAdActionParams&) override {}
    void SendAdNeeded(const IMediationAdActionParams&) override {}
    void SendAdFullyWatched(const IMediationAdActionParams&) override {}
    void SendAdClosed(const IMediationAdActionParams&) override {}
    void SendAdClicked(const IMediationAdActionParams&) override {}
    void SendAdTryDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroyFailed(const IMediationAdActionParams&) override {}
};

}  // namespace tarvel
