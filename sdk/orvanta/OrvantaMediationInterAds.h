// OrvantaMediationInterAds: the interstitial events of the in-house service: the counting base's events
// and the destroy reports, without show and click; a close only advances the counters.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationInterAdsWithCounters.h"
#include "sdk/orvanta/OrvantaMediationDestroyReports.h"

namespace tarvel
{

class OrvantaMediationInterAds final
    : public OrvantaMediationDestroyReports<AbstractAnalyticsMediationInterAdsWithCounters>
{
public:
    using OrvantaMediationDestroyReports::OrvantaMediationDestroyReports;

    void SendAdShow(const IMediationAdActionParams&) override {}
    void SendAdClicked(const IMediationAdActionParams&) override {}
    void SendAdClosed(const IMediationAdActionParams&) override
    {
        SetRetry(0);
        SetNumber(Number() + 1);
    }
};

}  // namespace tarvel
