// AbstractAnalyticsMediationInterAdsWithCounters: the interstitial ad events of a counting ad adapter,
// numbered by closes.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationAdsWithCounters.h"

namespace tarvel
{

// Supplies names and a shorter ad-needed window, while the inherited reports do the counting. The
// number moves on at a close alone, so a failed show leaves it unchanged and the next attempt
// reports the same number.
class AbstractAnalyticsMediationInterAdsWithCounters : public AbstractAnalyticsMediationAdsWithCounters
{
public:
    using AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters;

protected:
    std::string RequestedEventName() const override { return "ad_inter_request"; }
    std::string LoadedEventName() const override { return "ad_inter_response"; }
    std::string LoadFailedEventName() const override { return "ad_inter_response_error"; }
    std::string ImpressionEventName() const override { return "ad_inter_ilrd"; }
    std::string ClickedEventName() const override { return "ad_inter_click"; }
    std::string NeededEventName() const override { return "ad_inter_needed"; }
    std::string TryShowEventName() const override { return "ad_inter_try_show"; }
    std::string ShowEventName() const override { return "ad_inter_show"; }
    std::string ShowFailedEventName() const override { return "ad_inter_show_error"; }
    std::string FullyWatchedEventName() const override { return {}; }  // not reported
    // The report behind this name also clears the retry counter and advances the number after
    // sending.
    std::string ClosedEventName() const override { return "ad_inter_close"; }
    std::string TryDestroyEventName() const override { return "ad_inter_try_destroy"; }
    std::string DestroyEventName() const override { return "ad_inter_destroy"; }
    std::string DestroyFailedEventName() const override { return "ad_inter_destroy_error"; }
    // Overrides the 60 s default: an unchanged report 15 s after the last one sent is dropped, and
    // one at 16 s goes out.
    double AdNeededEventDelaySeconds() const override { return 15.0; }
};

}  // namespace tarvel
