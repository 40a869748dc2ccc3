// AbstractAnalyticsMediationRewardedAdsWithCounters: the rewarded video ad events of a counting ad adapter,
// numbered by closes.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationAdsWithCounters.h"

namespace tarvel
{

// Supplies names for every event of the base, including the fully watched one that interstitials
// leave empty. Counting is inherited: a view that is watched and then closed reports one number in
// both events, since the number advances after the close is sent.
class AbstractAnalyticsMediationRewardedAdsWithCounters : public AbstractAnalyticsMediationAdsWithCounters
{
public:
    using AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters;

protected:
    std::string RequestedEventName() const override { return "ad_reward_request"; }
    std::string LoadedEventName() const override { return "ad_reward_response"; }
    std::string LoadFailedEventName() const override { return "ad_reward_response_error"; }
    std::string ImpressionEventName() const override { return "ad_reward_ilrd"; }
    std::string ClickedEventName() const override { return "ad_reward_click"; }
    std::string NeededEventName() const override { return "ad_reward_needed"; }
    std::string TryShowEventName() const override { return "ad_reward_try_show"; }
    std::string ShowEventName() const override { return "ad_reward_show"; }
    std::string ShowFailedEventName() const override { return "ad_reward_show_error"; }
    // Sent with the show parameters and without changing a counter, so it has to come before the
    // close to carry the number of the same ad.
    std::string FullyWatchedEventName() const override { return "ad_reward_full"; }
    std::string ClosedEventName() const override { return "ad_reward_close"; }
    std::string TryDestroyEventName() const override { return "ad_reward_try_destroy"; }
    std::string DestroyEventName() const override { return "ad_reward_destroy"; }
    std::string DestroyFailedEventName() const override { return "ad_reward_destroy_error"; }
    // Equal to the base default but fixed here, so changing the default does not alter the window
    // for rewarded ads.
    double AdNeededEventDelaySeconds() const override { return 60.0; }
};

}  // namespace tarvel
