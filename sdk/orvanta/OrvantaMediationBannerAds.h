// OrvantaMediationBannerAds: the banner events of the in-house service: requests, load failures and
// impressions as the counting base sends them; visibility and clicks are not reported, and a successful
// load only advances the counters.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationBannerAdsWithCounters.h"

namespace tarvel
{

class OrvantaMediationBannerAds final : public AbstractAnalyticsMediationBannerAdsWithCounters
{
public:
    using AbstractAnalyticsMediationBannerAdsWithCounters::AbstractAnalyticsMediationBannerAdsWithCounters;

    void SendAdShow(const IMediationAdActionParams&) override {}
    void SendAdClosed(const IMediationAdActionParams&) override {}
    void SendAdClicked(const IMediationAdActionParams&) override {}
    void SendAdLoaded(const IMediationAdActionParams&) override
    {
        SetRetry(0);
        SetNumber(Number() + 1);
    }
};

}  // namespace tarvel
