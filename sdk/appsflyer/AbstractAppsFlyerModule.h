// AbstractAppsFlyerModule: a module that stores what it is handed and contributes nothing until it
// overrides a question.
#pragma once

#include "sdk/appsflyer/IAppsFlyerModule.h"

namespace tarvel
{

// Gives attribution modules a neutral base: lifecycle calls do nothing, setters keep the services
// for derived classes, and the TryGet questions answer null. A derived module overrides just the
// steps and questions it cares about and builds its adapters from the protected fields. Those
// fields start out empty, so a module can use one only after the matching setter has run. The
// attribution service sets the listener right before it calls Init.
class AbstractAppsFlyerModule : public IAppsFlyerModule
{
public:
    void Install() override {}
    void Init() override {}
    void Start() override {}
    void SetDebug(bool) override {}
    // Stored as a plain pointer without ownership, and it can be null when the factory produced no
    // listener.
    void SetAppsFlyerListener(IAppsFlyerListener* listener) override { AppsFlyerListener = listener; }
    void SetAnalytics(std::shared_ptr<AppsFlyerAnalyticsService> service) override
    {
        // The moved-in strong reference ends with this call; what stays behind is the weak one, so
        // the caller must keep the service alive.
        Analytics = std::move(service);
    }
    void SetAnalyticsMediationAdsService(std::shared_ptr<IAnalyticsMediationAdsService> service) override
    {
        AnalyticsMediationAdsService = std::move(service);
    }
    // Null means that this module has no adapter for the given ad type.
    std::shared_ptr<IAnalyticsMediationAds> TryGetMediationAdsAnalytics(AdType) override { return nullptr; }
    void SetAnalyticsCrossPromoService(std::shared_ptr<IAnalyticsCrossPromoAdsService> service) override
    {
        AnalyticsCrossPromoAdsService = std::move(service);
    }
    std::shared_ptr<IAnalyticsCrossPromoAds> TryGetCrossPromoAnalytics(AdType) override { return nullptr; }
    void SetAnalyticsGameService(std::shared_ptr<IAnalyticsGameService> service) override
    {
        AnalyticsGameService = std::move(service);
    }
    std::shared_ptr<IAnalyticsGame> TryGetGameAnalytics() override { return nullptr; }
    void SetAnalyticsIapService(std::shared_ptr<IAnalyticsInAppPurchasesService> service) override
    {
        AnalyticsPurchaseService = std::move(service);
    }
    std::shared_ptr<IAnalyticsInAppPurchases> TryGetIapAnalytics() override { return nullptr; }
    void SetAnalyticsUserService(std::shared_ptr<IAnalyticsUserService> service) override
    {
        AnalyticsUserService = std::move(service);
    }
    std::shared_ptr<IAnalyticsUser> TryGetUserAnalytics() override { return nullptr; }

protected:
    IAppsFlyerListener* AppsFlyerListener = nullptr;
    // Weak: the attribution service keeps its modules, and the category services keep the adapters the
    // modules make; strong references back would keep them all alive for good.
    std::weak_ptr<AppsFlyerAnalyticsService> Analytics;
    // A derived class has to lock() these pointers at the moment of use and handle null, which it
    // gets both before the setter ran and after the service was destroyed.
    std::weak_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService;
    std::weak_ptr<IAnalyticsCrossPromoAdsService> AnalyticsCrossPromoAdsService;
    std::weak_ptr<IAnalyticsGameService> AnalyticsGameService;
    std::weak_ptr<IAnalyticsUserService> AnalyticsUserService;
    std::weak_ptr<IAnalyticsInAppPurchasesService> AnalyticsPurchaseService;
};

}  // namespace tarvel
