// IAnalyticsCrossPromoAdsService: the cross-promotion ads category; installed, but nothing reports to it
// while no cross-promotion manager is registered.
#pragma once

#include <memory>

#include "sdk/analytics/IAnalyticsMediationAds.h"

namespace tarvel
{

class IAnalyticsCrossPromoAdsService
{
public:
    virtual ~IAnalyticsCrossPromoAdsService() = default;
    virtual void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) = 0;
};

}  // namespace tarvel
