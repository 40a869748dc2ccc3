/*
 * Makes the attribution adapters when analytics asks for them, passing in the services that are
 * alive at that moment. Game and purchase adapters are new on each call, the mediation adapter is
 * shared while someone holds it, and the cross-promotion adapter and conversion source are kept
 * once made.
 */
#include "sdk/appsflyer/MainAppsFlyerModule.h"

#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsGame.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsInAppPurchases.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/AppsFlyerSettings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

std::shared_ptr<IAnalyticsGame> MainAppsFlyerModule::TryGetGameAnalytics()
{
    return std::make_shared<AppsFlyerAnalyticsGame>(AnalyticsGameService.lock(), Analytics.lock());
}

std::shared_ptr<IAnalyticsMediationAds> MainAppsFlyerModule::TryGetMediationAdsAnalytics(AdType adType)
{
    if (adType != AdType::RewardedVideo && adType != AdType::Interstitial && adType != AdType::Banner)
        return nullptr;
    // The lock fails once the last holder has let go; a new adapter is then made with the services
    // of that moment.
    std::shared_ptr<AppsFlyerAnalyticsMediationAds> adapter = mediationAds_.lock();
    if (!adapter)
    {
        adapter = std::make_shared<AppsFlyerAnalyticsMediationAds>(AnalyticsMediationAdsService.lock(),
                                                                   Analytics.lock());
        mediationAds_ = adapter;
    }
    return adapter;
}

std::shared_ptr<IAnalyticsInAppPurchases> MainAppsFlyerModule::TryGetIapAnalytics()
{
    // The settings are resolved on each call, so they must be bound in the service locator before
    // purchases are asked for.
    return std::make_shared<AppsFlyerAnalyticsInAppPurchases>(
        AppsFlyerListener, Tarvel::ServiceLocator().Resolve<AppsFlyerSettings>());
}

std::shared_ptr<IAnalyticsCrossPromoAds> MainAppsFlyerModule::TryGetCrossPromoAnalytics(AdType adType)
{
    if (adType != AdType::Banner && adType != AdType::InGameAds)
        return nullptr;
    // Can be held strongly: it is made without the attribution service, so that service gives it
    // no way to form a cycle.
    if (!crossPromoAds_)
        crossPromoAds_ = std::make_shared<AppsFlyerAnalyticsCrossPromoAds>();
    return crossPromoAds_;
}

std::shared_ptr<IAnalyticsUser> MainAppsFlyerModule::TryGetUserAnalytics()
{
    if (!conversionSource_)
        conversionSource_ = std::make_shared<AppsFlyerConversionSource>();
    // Without a live user service the registration is skipped, though the source stays available
    // through ConversionSource(). Later calls pass the same source object again.
    if (const auto userService = AnalyticsUserService.lock())
        userService->RegisterConversionSource(conversionSource_);
    return nullptr;
}

}  // namespace tarvel
