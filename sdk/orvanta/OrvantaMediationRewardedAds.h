// OrvantaMediationRewardedAds: the rewarded video events of the in-house service: the counting base's
// events and the destroy reports, without show, fully watched, click and ad-needed; a close only advances
// the counters.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationRewardedAdsWithCounters.h"
#include "sdk/orvanta/OrvantaMediationDestroyReports.h"

namespace tarvel
{

class OrvantaMediationRewardedAds final
    : public OrvantaMediationDestroyReports<AbstractAnalyticsMediationRewardedAdsWithCounters>
{
public:
    using OrvantaMediationDestroyReports::OrvantaMediationDestroyReports;

    void SendAdShow(const IMediationAdActionParams&) override {}
    void SendAdFullyWatched(const IMediationAdActionParams&) override {}
    void SendAdClicked(const IMediationAdActionParams&) override {}
    void SendAdNeeded(const IMediationAdActionParams&) override {}
    void SendAdClosed(const IMediationAdActionParams&) override
    {
        SetRetry(0);
        SetNumber(Number() + 1);
    }
};

}  // namespace tarvel
