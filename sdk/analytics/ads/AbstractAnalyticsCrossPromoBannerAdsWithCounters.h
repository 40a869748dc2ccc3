// AbstractAnalyticsCrossPromoBannerAdsWithCounters: the cross-promotion banner events of a counting
// adapter, numbered by shows.
#pragma once

#include <memory>

#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoAds.h"
#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

// Loading timeouts are not overridden here, so they keep the base's empty report.
class AbstractAnalyticsCrossPromoBannerAdsWithCounters : public AbstractAnalyticsCrossPromoAds
{
public:
    explicit AbstractAnalyticsCrossPromoBannerAdsWithCounters(std::shared_ptr<IAnalytics> analytics);

    void SendAdVisibilityChanged(const ICrossPromoAdActionParams& params, bool visible) override;
    void SendAdShow(const ICrossPromoAdActionParams& params) override;
    void SendAdClicked(const ICrossPromoAdActionParams& params) override;
    void SendAdPlayError(const ICrossPromoAdActionParams& params) override;
    void SendAdClosed(const ICrossPromoAdActionParams& params) override;

protected:
    // Reads Number without advancing it, so it may be called for events other than shows.
    JsonObject Parameters(const ICrossPromoAdActionParams& params) const;

    // Must not be null: the reports use it without a check.
    std::shared_ptr<IAnalytics> Analytics;
    // Number of the next show. It is kept in memory only, so each new object starts at 1 again,
    // and it has no lock, so reports must not run concurrently.
    int Number = 1;
};

}  // namespace tarvel
