// IAnalyticsMediationAdsService: the mediation-ads category: the advertising manager reports every ad
// event to it, and it fans each out to the ad adapters registered for the event's ad type. It also keeps
// the persistent counts of fully watched videos that vendors' milestone events read.
#pragma once

#include <memory>

#include "sdk/analytics/ads/IAnalyticsAdMediations.h"
#include "sdk/analytics/ads/IAnalyticsAdMediationsWithCustomAdapters.h"
#include "sdk/analytics/ads/IAnalyticsMediationAds.h"

namespace tarvel
{

class IAnalyticsMediationAdsService : public IAnalyticsMediationAds,
                                      public IAnalyticsAdMediations,
                                      public IAnalyticsAdMediationsWithCustomAdapters
{
public:
    // Also registers it for custom-adapter reports when it supports them; ignores the service itself.
    virtual void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) = 0;
    // For every bit of adType; ignores an adapter already held for a type and the service itself.
    virtual void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) = 0;
    // Fully watched videos of a type since install, this view included while it fans out; rewarded and
    // interstitial only (others: an error log and 0).
    virtual int GetFullViewsCount(AdType adType) = 0;
};

}  // namespace tarvel
