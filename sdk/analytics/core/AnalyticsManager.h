// AnalyticsManager: starts the vendor analytics services (higher priority first, one per frame) and holds
// the category services they register their adapters with.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalyticsManager.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ServicesInitializer.h"

namespace tarvel
{

class IAnalyticsManagerSettings;

// Joins the start sequence inherited from ServicesInitializer with the hub interface that callers
// resolve, so a single object both starts the vendors and hands out the category services.
class AnalyticsManager final : public ServicesInitializer, public IAnalyticsManager, public IResolvable
{
public:
    // The qualified call picks the base class's state; an unqualified one would call this override
    // again without end.
    bool IsInitialized() const override { return ServicesInitializer::IsInitialized(); }
    // Like the getters below, returns a shared pointer by value, so the caller shares ownership;
    // it is empty until ResolveDependencies has run.
    std::shared_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService() const override
    {
        return mediationAds_;
    }
    std::shared_ptr<IAnalyticsGameService> AnalyticsGameService() const override { return game_; }
    std::shared_ptr<IAnalyticsUserService> AnalyticsUserService() const override { return user_; }
    std::shared_ptr<IAnalyticsInAppPurchasesService> AnalyticsInAppPurchasesService() const override
    {
        return purchases_;
    }
    std::shared_ptr<IAnalyticsCrossPromoAdsService> AnalyticsCrossPromoAdsService() const override
    {
        return crossPromoAds_;
    }
    std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthAnalyticsService() const override
    {
        return health_;
    }
    std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkAnalyticsService() const override { return deepLink_; }
    std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigAnalyticsService() const override
    {
        return remoteConfig_;
    }
    // Hides the base overload that takes the service list, so that one has to be called with its
    // class name.
    engine::Routine Initialize() override;

    // The first binding assignable to T (a vendor service or its contract), or nothing.
    template <class T>
    std::shared_ptr<T> GetService() const
    {
        // Asks the locator on each call and caches nothing; before ResolveDependencies the result
        // is nullptr.
        return serviceLocator_ ? serviceLocator_->ResolveInterface<T>() : nullptr;
    }

    void ResolveDependencies(IServiceLocator& serviceLocator) override;

protected:
    void BeforeInitializationCallback(InitializationStatus status) override;

private:
    // Not owned; null until ResolveDependencies.
    IServiceLocator* serviceLocator_ = nullptr;
    // Source of the vendor list and the tracking flag; when empty, Initialize starts no vendor.
    std::shared_ptr<IAnalyticsManagerSettings> settings_;
    std::shared_ptr<IAnalyticsMediationAdsService> mediationAds_;
    std::shared_ptr<IAnalyticsGameService> game_;
    // The one category service the manager calls itself, to send the user info; the others are
    // only handed out.
    std::shared_ptr<IAnalyticsUserService> user_;
    std::shared_ptr<IAnalyticsInAppPurchasesService> purchases_;
    std::shared_ptr<IAnalyticsCrossPromoAdsService> crossPromoAds_;
    std::shared_ptr<IApplicationHealthAnalyticsService> health_;
    std::shared_ptr<IDeepLinkAnalyticsService> deepLink_;
    std::shared_ptr<IRemoteConfigAnalyticsService> remoteConfig_;
};

}  // namespace tarvel
