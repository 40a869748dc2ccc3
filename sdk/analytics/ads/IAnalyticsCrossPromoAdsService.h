// IAnalyticsCrossPromoAdsService: the cross-promotion ads category; installed, but nothing reports to it
// while no cross-promotion manager is registered.
#pragma once

#include <memory>

#include "sdk/analytics/ads/IAnalyticsAdMediations.h"
#include "sdk/analytics/ads/IAnalyticsCrossPromoAds.h"

namespace tarvel
{

class IAnalyticsCrossPromoAdsService : public IAnalyticsCrossPromoAds
{
public:
    // For every bit of adType; ignores an adapter already held for a type and the service itself.
    virtual void AddAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> adapter,
                                           AdType adType) = 0;
    virtual void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) = 0;
};

}  // namespace tarvel
