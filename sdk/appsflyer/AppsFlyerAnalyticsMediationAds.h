// AppsFlyerAnalyticsMediationAds: every ad impression's revenue to the attribution SDK's ad-revenue call,
// and milestones of fully watched rewarded and interstitial videos as events.
#pragma once

#include <memory>
#include <set>
#include <string_view>

#include "sdk/analytics/ads/AbstractAnalyticsMediationAds.h"

namespace tarvel
{

class AppsFlyerAnalyticsMediationAds final : public AbstractAnalyticsMediationAds
{
public:
    static constexpr int MaxRewardedVideosCount = 10;
    static constexpr int MaxInterstitialsCount = 15;

    // The milestone sets come from the override asset's AppsFlyer entry.
    AppsFlyerAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService,
                                   std::shared_ptr<IAnalytics> analytics);

    void SendAdFullyWatched(const IMediationAdActionParams& params) override;
    // Bypasses the service's event filter: revenue is always reported.
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;

    // The SDK's code of a mediation: ironSource 2, AppLovin 3, the editor and anything else custom (13,
    // with an error log for an unknown name).
    static int MediationNetworkCode(std::string_view mediationName);

private:
    std::unique_ptr<std::set<int>> _rewardedEventsOverride;
    std::unique_ptr<std::set<int>> _interstitialEventsOverride;
};

}  // namespace tarvel
