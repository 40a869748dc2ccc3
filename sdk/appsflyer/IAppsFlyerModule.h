// IAppsFlyerModule: an extension of the attribution service: set up with the SDK and asked, per category,
// for the adapters it contributes (none = it contributes none).
#pragma once

#include <memory>

#include "sdk/analytics/ads/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/ads/IAnalyticsMediationAds.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/game/IAnalyticsGame.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchases.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/analytics/user/IAnalyticsUser.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

// A declaration is enough for a shared_ptr parameter and keeps the service's header out of this
// one.
class AppsFlyerAnalyticsService;

// The setters supply what a module works with and the TryGet methods ask for its adapters. The
// main module reads its services at the time of the request, so they should be set beforehand.
class IAppsFlyerModule
{
public:
    virtual ~IAppsFlyerModule() = default;
    virtual void Install() = 0;
    virtual void Init() = 0;
    // Comes after Init: the purchase connector module observes transactions on the connector that
    // Init built.
    virtual void Start() = 0;
    virtual void SetDebug(bool isDebug) = 0;
    // Not owned, and needed before Init: the purchase connector module looks there for the
    // component to attach to.
    virtual void SetAppsFlyerListener(IAppsFlyerListener* listener) = 0;
    // A module that kept this strongly could close a cycle, since the service holds its modules.
    virtual void SetAnalytics(std::shared_ptr<AppsFlyerAnalyticsService> service) = 0;
    virtual void SetAnalyticsMediationAdsService(std::shared_ptr<IAnalyticsMediationAdsService> service) = 0;
    // Different ad types may be answered with the same adapter, so a caller should not assume one
    // object per type.
    virtual std::shared_ptr<IAnalyticsMediationAds> TryGetMediationAdsAnalytics(AdType adType) = 0;
    virtual void SetAnalyticsCrossPromoService(std::shared_ptr<IAnalyticsCrossPromoAdsService> service) = 0;
    virtual std::shared_ptr<IAnalyticsCrossPromoAds> TryGetCrossPromoAnalytics(AdType adType) = 0;
    virtual void SetAnalyticsGameService(std::shared_ptr<IAnalyticsGameService> service) = 0;
    virtual std::shared_ptr<IAnalyticsGame> TryGetGameAnalytics() = 0;
    virtual void SetAnalyticsIapService(std::shared_ptr<IAnalyticsInAppPurchasesService> service) = 0;
    virtual std::shared_ptr<IAnalyticsInAppPurchases> TryGetIapAnalytics() = 0;
    virtual void SetAnalyticsUserService(std::shared_ptr<IAnalyticsUserService> service) = 0;
    // None does not mean nothing happened: the main module registers its conversion source during
    // this call.
    virtual std::shared_ptr<IAnalyticsUser> TryGetUserAnalytics() = 0;
};

}  // namespace tarvel
