// MainAppsFlyerModule: the attribution service's own module, always first: the level, ad, purchase and
// cross-promotion adapters, and the conversion source it registers with user analytics.
#pragma once

#include <memory>

#include "sdk/appsflyer/AbstractAppsFlyerModule.h"
#include "sdk/appsflyer/AppsFlyerConversionSource.h"

namespace tarvel
{

class AppsFlyerAnalyticsCrossPromoAds;
class AppsFlyerAnalyticsMediationAds;

class MainAppsFlyerModule final : public AbstractAppsFlyerModule
{
public:
    std::shared_ptr<IAnalyticsGame> TryGetGameAnalytics() override;
    // One adapter shared by rewarded, interstitial and banner ads, for as long as anyone holds it.
    std::shared_ptr<IAnalyticsMediationAds> TryGetMediationAdsAnalytics(AdType adType) override;
    std::shared_ptr<IAnalyticsInAppPurchases> TryGetIapAnalytics() override;
    // One adapter shared by banner and in-game cross-promotion.
    std::shared_ptr<IAnalyticsCrossPromoAds> TryGetCrossPromoAnalytics(AdType adType) override;
    // Registers the conversion source with the user service; it contributes no user adapter.
    std::shared_ptr<IAnalyticsUser> TryGetUserAnalytics() override;
    const std::shared_ptr<AppsFlyerConversionSource>& ConversionSource() const { return conversionSource_; }

private:
    // Weak: the adapter holds the attribution service, which holds this module.
    std::weak_ptr<AppsFlyerAnalyticsMediationAds> mediationAds_;
    std::shared_ptr<AppsFlyerAnalyticsCrossPromoAds> crossPromoAds_;
    std::shared_ptr<AppsFlyerConversionSource> conversionSource_;
};

}  // namespace tarvel
