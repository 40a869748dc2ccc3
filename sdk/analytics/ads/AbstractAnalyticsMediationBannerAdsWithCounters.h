// AbstractAnalyticsMediationBannerAdsWithCounters: the banner events of a counting ad adapter: numbered by
// successful loads, with show and close reported as visibility.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsMediationAdsWithCounters.h"

namespace tarvel
{

// Adapts the counting base to an ad that is reloaded repeatedly while on screen, where a close
// does not end a cycle. Counters therefore advance in SendAdLoaded, and SendAdClosed must not call
// the base version, which would advance the number a second time.
class AbstractAnalyticsMediationBannerAdsWithCounters : public AbstractAnalyticsMediationAdsWithCounters
{
public:
    using AbstractAnalyticsMediationAdsWithCounters::AbstractAnalyticsMediationAdsWithCounters;

    void SendAdRequested(const IMediationAdActionParams& params) override;
    void SendAdLoaded(const IMediationAdActionParams& params) override;
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;
    void SendAdShow(const IMediationAdActionParams& params) override;
    // Reports the banner as hidden and leaves both counters as they are.
    void SendAdClosed(const IMediationAdActionParams& params) override;
    // These four reports are dropped before they reach the base, so no parameters are built and
    // the ad-needed log stays empty.
    void SendAdNeeded(const IMediationAdActionParams&) override {}
    void SendAdTryShow(const IMediationAdActionParams&) override {}
    void SendAdShowFailed(const IMediationAdActionParams&) override {}
    void SendAdFullyWatched(const IMediationAdActionParams&) override {}

protected:
    virtual std::string VisibilityParameter() const { return "visible"; }
    std::string RequestedEventName() const override { return "ad_banner_request"; }
    std::string LoadedEventName() const override { return "ad_banner_response"; }
    // Sent by the inherited failure report, which also raises the retry counter that the next
    // successful load reports and clears.
    std::string LoadFailedEventName() const override { return "ad_banner_response_error"; }
    std::string ImpressionEventName() const override { return "ad_banner_ilrd"; }
    std::string ClickedEventName() const override { return "ad_banner_click"; }
    std::string NeededEventName() const override { return {}; }
    std::string TryShowEventName() const override { return {}; }
    // Shares its name with the closed event; the visibility parameter, "on" or "off", tells the
    // two apart. Changing one name alone would split the pair.
    std::string ShowEventName() const override { return "ad_banner_visible"; }
    std::string ShowFailedEventName() const override { return {}; }
    std::string FullyWatchedEventName() const override { return {}; }
    std::string ClosedEventName() const override { return "ad_banner_visible"; }
    std::string TryDestroyEventName() const override { return {}; }
    std::string DestroyEventName() const override { return {}; }
    std::string DestroyFailedEventName() const override { return {}; }

private:
    void SendVisibility(const IMediationAdActionParams& params, bool visible);
};

}  // namespace tarvel
