/*
 * Collects the category services from the locator and, at start-up, turns the configured vendor
 * list into the services the base initializer starts. ResolveDependencies has to come before
 * Initialize, which works from the settings and locator stored there. Initialize gathers the
 * startable vendors, hands them to the base class and waits until the manager counts as
 * initialized.
 */
#include "sdk/analytics/core/AnalyticsManager.h"

#include "sdk/analytics/ads/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/core/IAnalyticsManagerSettings.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/analytics/health/IApplicationHealthAnalyticsService.h"
#include "sdk/analytics/health/IDeepLinkAnalyticsService.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AnalyticsManager::ResolveDependencies(IServiceLocator& serviceLocator)
{
    // Kept as a plain address, so the locator has to outlive the manager.
    serviceLocator_ = &serviceLocator;
    settings_ = serviceLocator.Resolve<IAnalyticsManagerSettings>();
    mediationAds_ = serviceLocator.Resolve<IAnalyticsMediationAdsService>();
    game_ = serviceLocator.Resolve<IAnalyticsGameService>();
    user_ = serviceLocator.Resolve<IAnalyticsUserService>();
    purchases_ = serviceLocator.Resolve<IAnalyticsInAppPurchasesService>();
    crossPromoAds_ = serviceLocator.Resolve<IAnalyticsCrossPromoAdsService>();
    health_ = serviceLocator.Resolve<IApplicationHealthAnalyticsService>();
    deepLink_ = serviceLocator.Resolve<IDeepLinkAnalyticsService>();
    remoteConfig_ = serviceLocator.Resolve<IRemoteConfigAnalyticsService>();
}

engine::Routine AnalyticsManager::Initialize()
{
    std::vector<std::shared_ptr<IInitializable>> services;
    // Without settings the list stays empty and tracking stays off, yet the base initializer is
    // still run below.
    bool isTrackingEnabled = false;
    if (settings_)
    {
        isTrackingEnabled = settings_->IsTrackingEnabled();
        IInitObserver* observer = serviceLocator_ ? serviceLocator_->Resolve<IInitObserver>().get() : nullptr;
        for (const std::shared_ptr<IAnalytics>& analytics : settings_->Services())
        {
            // IAnalytics does not derive from IInitializable, so this asks the concrete object; a
            // vendor without that interface is skipped here and gets no start.
            auto service = std::dynamic_pointer_cast<IInitializable>(analytics);
            if (!service)
                continue;
            // Subscribes before the start, and before the move below leaves service empty.
            if (observer)
                observer->SubscribeToInitializer(*service, ModuleType::Analytics, analytics->ServiceName());
            services.push_back(std::move(service));
        }
    }
    co_await ServicesInitializer::Initialize(std::move(services), isTrackingEnabled);
    co_await engine::WaitUntil{[this]
                               {
                                   return IsInitialized();
                               }};
}

void AnalyticsManager::BeforeInitializationCallback(InitializationStatus status)
{
    // The base step runs first; the user info follows whatever the status is.
    ServicesInitializer::BeforeInitializationCallback(status);
    if (user_)
        user_->SendUserInfo();
}

}  // namespace tarvel
