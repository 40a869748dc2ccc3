// AnalyticsCrossPromoAdsService: fans cross-promotion ad reports out per ad type, in the order the
// adapters were added.
#pragma once

#include <map>
#include <mutex>

#include "sdk/analytics/ads/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/core/InsertionOrderedSet.h"

namespace tarvel
{

// Acts as a single adapter to its callers while forwarding to many. The lists only grow, as there
// is no removal, and each registered adapter is kept alive by the service.
class AnalyticsCrossPromoAdsService final : public IAnalyticsCrossPromoAdsService
{
public:
    void AddAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> adapter, AdType adType) override;
    void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) override;

    void SendAdVisibilityChanged(const ICrossPromoAdActionParams& params, bool visible) override;
    void SendAdClicked(const ICrossPromoAdActionParams& params) override;
    void SendAdShow(const ICrossPromoAdActionParams& params) override;
    void SendAdImpressionReceived(const ICrossPromoAdActionParams& params) override;
    void SendAdClosed(const ICrossPromoAdActionParams& params) override;
    void SendAdPlayError(const ICrossPromoAdActionParams& params) override;
    void SendAdLoadingTimeout(const ICrossPromoAdActionParams& params) override;

    size_t AdapterCount(AdType adType) const;

private:
    // Defined in the source file, so it can be instantiated only there.
    template <class Call>
    void FanOut(const ICrossPromoAdActionParams& params, Call call);

    // Mutable so that the const AdapterCount can lock it; guards both containers below.
    mutable std::mutex mutex_;
    // Holds one list for each single ad type bit, created when the first adapter for that bit is
    // added.
    std::map<AdType, InsertionOrderedSet<IAnalyticsCrossPromoAds>> ads_;
    InsertionOrderedSet<IAnalyticsAdMediations> mediations_;
};

}  // namespace tarvel
