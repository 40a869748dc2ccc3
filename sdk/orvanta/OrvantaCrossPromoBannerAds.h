// OrvantaCrossPromoBannerAds: cross-promotion banners for the in-house service: only play errors are
// reported; visibility, shows, clicks and closes are not.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoBannerAdsWithCounters.h"

namespace tarvel
{

class OrvantaCrossPromoBannerAds final : public AbstractAnalyticsCrossPromoBannerAdsWithCounters
{
public:
    using AbstractAnalyticsCrossPromoBannerAdsWithCounters::AbstractAnalyticsCrossPromoBannerAdsWithCounters;

    void SendAdVisibilityChanged(const ICrossPromoAdActionParams&, bool) override {}
    void SendAdClicked(const ICrossPromoAdActionParams&) override {}
    void SendAdShow(const ICrossPromoAdActionParams&) override {}
    void SendAdClosed(const ICrossPromoAdActionParams&) override {}
};

}  // namespace tarvel
