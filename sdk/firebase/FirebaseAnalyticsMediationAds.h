// FirebaseAnalyticsMediationAds: ad revenue of every impression, and milestones of fully watched videos,
// to Firebase.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "sdk/analytics/ads/AbstractAnalyticsMediationAds.h"

namespace tarvel
{

class FirebaseAnalyticsMediationAds final : public AbstractAnalyticsMediationAds
{
public:
    // The milestone sets come from the override asset, the ignored networks from the revenue filter asset.
    FirebaseAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService,
                                  std::shared_ptr<IAnalytics> analytics);

    void SendAdFullyWatched(const IMediationAdActionParams& params) override;
    // "custom_ad_impression" always; "ad_impression" unless the network is one that reports its own revenue.
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;

    const std::vector<std::string>& NetworksToIgnore() const { return networksToIgnore_; }

private:
    bool IsIgnoredNetwork(const std::string& network) const;

    std::unique_ptr<std::set<int>> rewardedEventsOverride_;
    std::unique_ptr<std::set<int>> interstitialEventsOverride_;
    std::vector<std::string> networksToIgnore_;
};

}  // namespace tarvel
