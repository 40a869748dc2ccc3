// IAnalyticsCrossPromoAds: a vendor's cross-promotion ad adapter.
#pragma once

#include "sdk/analytics/ads/ICrossPromoAdActionParams.h"

namespace tarvel
{

// Receives cross-promotion ad events one call at a time, each with the ad's details passed by
// reference. The category service implements this same interface, so a caller reports to the whole
// group of adapters just as it would to one.
class IAnalyticsCrossPromoAds
{
public:
    virtual ~IAnalyticsCrossPromoAds() = default;
    // Appearing and disappearing share this method; visible tells which.
    virtual void SendAdVisibilityChanged(const ICrossPromoAdActionParams& params, bool visible) = 0;
    virtual void SendAdClicked(const ICrossPromoAdActionParams& params) = 0;
    virtual void SendAdShow(const ICrossPromoAdActionParams& params) = 0;
    virtual void SendAdImpressionReceived(const ICrossPromoAdActionParams& params) = 0;
    virtual void SendAdClosed(const ICrossPromoAdActionParams& params) = 0;
    virtual void SendAdPlayError(const ICrossPromoAdActionParams& params) = 0;
    virtual void SendAdLoadingTimeout(const ICrossPromoAdActionParams& params) = 0;
};

}  // namespace tarvel
