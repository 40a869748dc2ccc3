// AbstractAnalyticsInstaller: base of every vendor analytics installer. It binds and creates the vendor
// service; when that service starts successfully, the vendor's hooks add its adapters to each category
// service, in a fixed order. A vendor whose settings record is not bound is skipped silently.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/analytics/ads/IAnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/core/IAnalyticsManager.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/analytics/health/IApplicationHealthAnalyticsService.h"
#include "sdk/analytics/health/IDeepLinkAnalyticsService.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/analytics/remoteconfig/IRemoteConfigAnalyticsService.h"
#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/core/container/AbstractServiceInstaller.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/settings/AnalyticsSettings.h"
#include "sdk/core/settings/CrossPromoSettings.h"
#include "sdk/core/startup/IInitializable.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

// Carries a vendor from its settings record to registered adapters. The constructor binds the
// record, Install creates the vendor service and subscribes to its start-up result, and a
// successful result passes each available category service to the matching hook. A vendor
// overrides the hooks it needs, and its ad hooks can call the two-argument overloads, which check
// the build's settings before adding an adapter. Collaborators are resolved on first use and then
// kept in the fields.
template <class TSettings, class TService>
class AbstractAnalyticsInstaller : public AbstractServiceInstaller
{
public:
    ~AbstractAnalyticsInstaller() override
    {
        // The listener captures this, so it must be gone before the installer is. A zero listener_
        // means there is nothing to remove: Install stopped early, or the service has already
        // started successfully.
        if (service_ && listener_)
            service_->OnServiceInitialized().Remove(listener_);
    }

    InstallerPriority Priority() const override { return InstallerPriority::AnalyticsService; }
    // Vendors can override this to stay out of a build: on false, Install returns before the
    // vendor service is bound or created.
    virtual bool IsEnabled() const { return isEnabled_; }

protected:
    // Binds the vendor's settings record (from the SDK settings asset) in the SDK container.
    explicit AbstractAnalyticsInstaller(std::shared_ptr<TSettings> vendorSettings)
    {
        // With a null record nothing is bound, VendorSettings() then finds none, and Install quits
        // at its first check.
        if (vendorSettings)
            Tarvel::ServiceLocator().Bind<TSettings>().FromInstance(std::move(vendorSettings));
    }

    void Install() override
    {
        // All checks come before the binding, so a vendor that is switched off or has no settings
        // leaves no service behind in the container.
        if (!AnalyticsSettingsRecord() || !VendorSettings() || !IsEnabled())
            return;
        ServiceLocator().template Bind<TService>().template AsSingleton<TService>();
        // Resolving at once creates the singleton and gives the object whose start-up event is
        // subscribed to below.
        service_ = ServiceLocator().template Resolve<TService>();
        if (!service_)
            return;
        // The id is stored because both the success path and the destructor need it to
        // unsubscribe.
        listener_ =
            service_->OnServiceInitialized().Add([this](IInitializable* service, InitializationStatus status)
                                                 { OnServiceInitialized(service, status); });
    }

    // The hooks do nothing by default, so a vendor overrides only the categories it reports to.
    virtual void InstallAnalyticsMediationAds(
        const std::shared_ptr<IAnalyticsMediationAdsService>& /*service*/)
    {
    }
    virtual void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& /*service*/) {}
    virtual void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& /*service*/) {}
    virtual void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& /*service*/) {}
    virtual void InstallAnalyticsCrossPromoAds(
        const std::shared_ptr<IAnalyticsCrossPromoAdsService>& /*service*/)
    {
    }
    virtual void InstallApplicationHealthAnalytics(
        const std::shared_ptr<IApplicationHealthAnalyticsService>& /*service*/)
    {
    }
    virtual void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& /*service*/) {}
    virtual void InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& /*service*/) {}

    // Adds an ad adapter only for ad types the build supports. (A vendor overriding the hook of the same
    // name brings these in with a using-declaration.)
    void InstallAnalyticsMediationAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType)
    {
        // adType may combine several types. It is checked once as a whole and passed on unchanged;
        // the service then files the adapter under each bit.
        auto manager = AnalyticsManager();
        auto advertising = AdvertisingSettingsRecord();
        if (!manager || !advertising || !advertising->IsAdTypeEnabled(adType))
            return;
        if (auto service = manager->AnalyticsMediationAdsService())
            service->AddAnalyticsAds(std::move(adapter), adType);
    }
    void InstallAnalyticsCrossPromoAds(std::shared_ptr<IAnalyticsCrossPromoAds> adapter, AdType adType)
    {
        // A cross-promotion adapter must pass two gates, since both the advertising settings and
        // the cross-promotion settings have to enable the type. Overriding the one-argument hook
        // hides this overload too, unless a using-declaration brings it in.
        auto manager = AnalyticsManager();
        auto advertising = AdvertisingSettingsRecord();
        auto crossPromo = CrossPromoSettingsRecord();
        if (!manager || !advertising || !crossPromo || !advertising->IsAdTypeEnabled(adType) ||
            !crossPromo->IsAdTypeEnabled(adType))
            return;
        if (auto service = manager->AnalyticsCrossPromoAdsService())
            service->AddAnalyticsCrossPromoAds(std::move(adapter), adType);
    }

    // These accessors can return null, so callers test the result before using it.
    std::shared_ptr<AnalyticsSettings> AnalyticsSettingsRecord() { return Cached(analyticsSettings_); }
    std::shared_ptr<AdvertisingSettings> AdvertisingSettingsRecord() { return Cached(advertisingSettings_); }
    std::shared_ptr<CrossPromoSettings> CrossPromoSettingsRecord() { return Cached(crossPromoSettings_); }
    std::shared_ptr<IAnalyticsManager> AnalyticsManager() { return Cached(analyticsManager_); }
    std::shared_ptr<TSettings> VendorSettings() { return Cached(vendorSettings_); }
    std::shared_ptr<TService> Service() { return Cached(service_); }

private:
    // The slot's type selects what is resolved. Only a found object is kept: a null result is
    // looked up again on the next call, while a filled slot never changes, even if the container
    // is rebound later.
    template <class T>
    std::shared_ptr<T> Cached(std::shared_ptr<T>& slot)
    {
        if (!slot)
            slot = ServiceLocator().template Resolve<T>();
        return slot;
    }

    void OnServiceInitialized(IInitializable* /*service*/, InitializationStatus status)
    {
        // A failed service stays subscribed: a later success still installs its adapters.
        if (status != InitializationStatus::Success)
            return;
        // Unsubscribing comes before any hook runs, so a second success report cannot add the same
        // adapters again. Clearing the id tells the destructor that no subscription is left.
        service_->OnServiceInitialized().Remove(listener_);
        listener_ = 0;
        auto manager = AnalyticsManager();
        if (!manager)
            return;
        // The single argument selects the virtual hook, not the overload that adds an adapter.
        // This category also needs the advertising settings record; the ones below need only their
        // service.
        if (auto s = manager->AnalyticsMediationAdsService(); s && AdvertisingSettingsRecord())
            InstallAnalyticsMediationAds(s);
        if (auto s = manager->AnalyticsGameService())
            InstallAnalyticsGame(s);
        if (auto s = manager->AnalyticsUserService())
            InstallAnalyticsUser(s);
        if (auto s = manager->AnalyticsInAppPurchasesService())
            InstallAnalyticsIap(s);
        // No settings are tested here because the two-argument overload tests them for each
        // adapter.
        if (auto s = manager->AnalyticsCrossPromoAdsService())
            InstallAnalyticsCrossPromoAds(s);
        if (auto s = manager->ApplicationHealthAnalyticsService())
            InstallApplicationHealthAnalytics(s);
        if (auto s = manager->DeepLinkAnalyticsService())
            InstallDeepLinkAnalytics(s);
        if (auto s = manager->RemoteConfigAnalyticsService())
            InstallRemotesAnalytics(s);
    }

    std::shared_ptr<AnalyticsSettings> analyticsSettings_;
    std::shared_ptr<AdvertisingSettings> advertisingSettings_;
    std::shared_ptr<CrossPromoSettings> crossPromoSettings_;
    std::shared_ptr<IAnalyticsManager> analyticsManager_;
    std::shared_ptr<TSettings> vendorSettings_;
    // Shared ownership keeps the service alive as long as the installer, so the destructor can
    // still reach its event.
    std::shared_ptr<TService> service_;
    // Zero stands for no active subscription.
    engine::ListenerId listener_ = 0;
    bool isEnabled_ = true;
};

}  // namespace tarvel
