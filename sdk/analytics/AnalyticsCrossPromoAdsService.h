// AnalyticsCrossPromoAdsService: holds the cross-promotion ad adapters per ad type.
#pragma once

#include <map>

#include "sdk/analytics/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/InsertionOrderedSet.h"

namespace tarvel
{

// Adapters are only collected and counted here; no events are sent through them.
class AnalyticsCrossPromoAdsService final : public IAnalyticsCrossPromoAdsService
{
public:
    void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) override
    {
        // The first adapter of a type creates that type's set.
        ads_[adType].Add(std::move(adapter));
    }
    size_t AdapterCount(AdType adType) const
    {
        // Uses find because the index operator would insert an empty set and can't be called in a
        // const method.
        auto it = ads_.find(adType);
        return it == ads_.end() ? 0 : it->second.Count();
    }

private:
    std::map<AdType, InsertionOrderedSet<IAnalyticsMediationAds>> ads_;
};

}  // namespace tarvel
