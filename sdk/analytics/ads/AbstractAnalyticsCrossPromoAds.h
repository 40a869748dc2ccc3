// AbstractAnalyticsCrossPromoAds: base of cross-promotion ad adapters; every report does nothing until a
// vendor overrides it.
#pragma once

#include "sdk/analytics/ads/IAnalyticsCrossPromoAds.h"

namespace tarvel
{

class AbstractAnalyticsCrossPromoAds : public IAnalyticsCrossPromoAds
{
public:
    void SendAdVisibilityChanged(const ICrossPromoAdActionParams&, bool) override {}
    void SendAdClicked(const ICrossPromoAdActionParams&) override {}
    void SendAdShow(const ICrossPromoAdActionParams&) override {}
    void SendAdImpressionReceived(const ICrossPromoAdActionParams&) override {}
    void SendAdClosed(const ICrossPromoAdActionParams&) override {}
    void SendAdPlayError(const ICrossPromoAdActionParams&) override {}
    void SendAdLoadingTimeout(const ICrossPromoAdActionParams&) override {}
};

}  // namespace tarvel
