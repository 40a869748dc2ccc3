// AppsFlyerAnalyticsCrossPromoAds: every cross-promotion impression recorded with the attribution SDK,
// so installs of the promoted app are attributed to it.
#pragma once

#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoAds.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace tarvel
{

class AppsFlyerAnalyticsCrossPromoAds final : public AbstractAnalyticsCrossPromoAds
{
public:
    void SendAdImpressionReceived(const ICrossPromoAdActionParams& params) override;

    // "af_adset", "af_ad", "af_ad_id", then "af_campaign" when asked, and "af_siteid" (the product name).
    static vendors::AppsFlyerTextMap Parameters(const ICrossPromoAdActionParams& params, bool withCampaign);
};

}  // namespace tarvel
