// IAnalyticsMediationAdsService: the mediation-ads category: the advertising manager reports every ad
// event to it, and it fans each out to the ad adapters registered for the event's ad type.
#pragma once

#include <memory>

#include "sdk/analytics/IAnalyticsAdMediations.h"
#include "sdk/analytics/IAnalyticsMediationAds.h"

namespace tarvel
{

class IAnalyticsMediationAdsService : public IAnalyticsMediationAds, public IAnalyticsAdMediations
{
public:
    virtual void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) = 0;
    // For every bit of adType; ignores an adapter already held for a type and the service itself.
    virtual void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) = 0;
};

}  // namespace tarvel
