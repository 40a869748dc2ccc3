// AbstractAnalyticsMediationAds: base of the vendors' milestone ad adapters, which report every N-th
// fully watched video; every operation does nothing until a vendor overrides it.
#pragma once

#include <memory>
#include <set>

#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/core/AnalyticsEventsOverrideData.h"
#include "sdk/analytics/core/IAnalytics.h"

namespace tarvel
{

class AbstractAnalyticsMediationAds : public IAnalyticsMediationAds
{
public:
    AbstractAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService,
                                  std::shared_ptr<IAnalytics> analytics);

    void SendAdRequested(const IMediationAdActionParams&) override {}
    void SendAdLoaded(const IMediationAdActionParams&) override {}
    void SendAdLoadFailed(const IMediationAdActionParams&) override {}
    void SendAdTryShow(const IMediationAdActionParams&) override {}
    void SendAdShow(const IMediationAdActionParams&) override {}
    void SendAdShowFailed(const IMediationAdActionParams&) override {}
    void SendAdNeeded(const IMediationAdActionParams&) override {}
    void SendAdFullyWatched(const IMediationAdActionParams&) override {}
    void SendAdClosed(const IMediationAdActionParams&) override {}
    void SendAdClicked(const IMediationAdActionParams&) override {}
    void SendAdImpressionReceived(const IMediationAdActionParams&) override {}
    void SendAdTryDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroy(const IMediationAdActionParams&) override {}
    void SendAdDestroyFailed(const IMediationAdActionParams&) override {}

    // With an override set: exactly its members; else multiples of 5 up to max.
    static bool IsShouldNotify(int value, int max, const std::set<int>* overrides);
    // The override asset's entry for module when the asset overrides it; else none.
    static const AnalyticsEventsOverrideData* GetConstantsOverride(AnalyticsOverridableModule module);

protected:
    // The full views counted so far (0 once the service is gone).
    int GetFullViewsCount(AdType adType) const;

    // Weak: the service holds this adapter, so a strong reference would keep both alive for good.
    std::weak_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService;
    std::shared_ptr<IAnalytics> analytics;
};

}  // namespace tarvel
