/*
 * Starts the advertising services the platform supports and routes every show, hide and
 * availability request to the controller of its ad type. ResolveDependencies must run first,
 * because it fills the controller pointers the other methods use. Initialize then hands the
 * services to the controllers, relays the controllers' events into the manager's own with the ad
 * type added, and starts the services that can be initialized. Network reachability comes from one
 * process-wide probe that gates interstitials and rewarded videos, not banners.
 */
#include "sdk/advertising/MediationAdsManager.h"

#include "engine/base/TextFormat.h"
#include "engine/reflect/TypeRegistry.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/AdvertisingSettings.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
// Built on first use, so a probe can be set even from another file's static initialization.
std::function<bool()>& Probe()
{
    static std::function<bool()> probe;
    return probe;
}

std::string TypeName(AdType type)
{
    // Without reflection data for the enum the log shows the bare number instead of a name.
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<AdType>())
        return info->ToText(static_cast<int64_t>(type));
    return std::to_string(static_cast<int>(type));
}

void NotImplemented(AdType type)
{
    Tarvel::Logger().LogError(engine::TextFormat::Format("{0} is not implemented!", TypeName(type)));
}
}  // namespace

void MediationAdsManager::SetReachabilityProbe(std::function<bool()> probe)
{
    Probe() = std::move(probe);
}

bool MediationAdsManager::IsNetworkReachable()
{
    // With no probe set the network counts as reachable. The first call fetches the stored
    // function, the second runs it.
    return !Probe() || Probe()();
}

// The listeners sit in the services, which can outlive the manager, so each is removed by its id.
// watches_ shares ownership of the services, so they still exist here.
MediationAdsManager::~MediationAdsManager()
{
    for (auto& [service, id] : watches_)
        service->OnServiceInitialized().Remove(id);
}

void MediationAdsManager::ResolveDependencies(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    banner_ = serviceLocator.Resolve<BannerController>();
    interstitial_ = serviceLocator.Resolve<InterstitialController>();
    rewarded_ = serviceLocator.Resolve<RewardedVideoController>();
    // A controller the container doesn't bind is replaced by a private one, so the three pointers
    // are non-null from here on.
    if (!banner_)
        banner_ = std::make_shared<BannerController>();
    if (!interstitial_)
        interstitial_ = std::make_shared<InterstitialController>();
    if (!rewarded_)
        rewarded_ = std::make_shared<RewardedVideoController>();
}

// Relays one controller's events into the manager's matching events, putting the ad type in front
// of the parameters.
template <class TController>
void MediationAdsManager::Forward(TController& c)
{
    auto forward = [](auto& from, AdEvent& to, AdType type)
    {
        from.Add([&to, type](const IMediationAdActionParams& p) { to.Invoke(type, p); });
    };
    // The type is read once, from the controller's first module, and captured by each listener.
    // Forward therefore has to follow the controller's Initialize; a controller with no modules
    // gets None.
    const AdType type =
        c.ServiceInfos().empty() ? AdType::None : c.ServiceInfos().front().controlledElement->AdType();
    forward(c.OnAdRequested, onAdRequest_, type);
    forward(c.OnAdRespond, onAdRespond_, type);
    forward(c.OnAdTryShow, onAdTryShow_, type);
    forward(c.OnAdOpened, onAdOpened_, type);
    forward(c.OnAdClosed, onAdClosed_, type);
    forward(c.OnAdClick, onAdClicked_, type);
    forward(c.OnAdNeeded, onAdNeeded_, type);
    forward(c.OnAdsFullyWatch, onAdsFullyWatch_, type);
    forward(c.OnAdImpression, onAdImpression_, type);
    forward(c.OnAdTryDestroy, onAdTryDestroy_, type);
    forward(c.OnAdDestroy, onAdDestroy_, type);
    forward(c.OnAdDestroyFailed, onAdDestroyFailed_, type);
}

engine::Routine MediationAdsManager::Initialize()
{
    IServiceLocator& locator = serviceLocator_ ? *serviceLocator_ : Tarvel::ServiceLocator();
    // Unsupported services are dropped here, so neither the controllers nor the validation see
    // them.
    for (auto& service : locator.ResolveMany<IAdvertisingService>())
        if (service->IsSupportedByCurrentPlatform())
            services_.push_back(service);
    analytics_ = locator.Resolve<IAnalyticsMediationAdsService>();

    rewarded_->Initialize(services_);
    interstitial_->Initialize(services_);
    banner_->Initialize(services_);
    Forward(*rewarded_);
    Forward(*interstitial_);
    Forward(*banner_);

    std::shared_ptr<IInitObserver> observer = locator.Resolve<IInitObserver>();
    std::vector<std::shared_ptr<IInitializable>> starting;
    for (const auto& service : services_)
    {
        auto initializable = std::dynamic_pointer_cast<IInitializable>(service);
        // A service without an initialization step stays in services_ and with the controllers,
        // but is neither watched nor started.
        if (!initializable)
            continue;
        const std::string name = service->ServiceName();
        const std::string version = service->ServiceVersion();
        Tarvel::Logger().LogInfo("MediationAdsManager: " + name + " Initialization");
        if (analytics_)
            analytics_->SendMediationInit(name, version);
        // Held weakly so that a listener doesn't keep the analytics service alive; once that
        // service is gone, the listener does nothing.
        std::weak_ptr<IAnalyticsMediationAdsService> analytics = analytics_;
        // Added before the initializer starts anything below, so a service that finishes at once
        // is still reported. Name and version are captured as copies because the listener outlives
        // this loop pass.
        watches_.push_back(
            {initializable, initializable->OnServiceInitialized().Add(
                                [analytics, name, version](IInitializable*, InitializationStatus s)
                                {
                                    auto a = analytics.lock();
                                    if (!a)
                                        return;
                                    // Statuses other than Success and Failed send nothing.
                                    if (s == InitializationStatus::Success)
                                        a->SendMediationInitSuccess(name, version);
                                    else if (s == InitializationStatus::Failed)
                                        a->SendMediationInitFail(name, version);
                                })});
        if (observer)
            observer->SubscribeToInitializer(*initializable, ModuleType::Advertising, name);
        starting.push_back(std::move(initializable));
    }
    auto settings = locator.Resolve<MediationAdsSettings>();
    // Missing settings count as tracking disabled.
    co_await initializer_.Initialize(std::move(starting), settings && settings->IsTrackingEnabled());
}

// Without advertising settings in the container every type counts as disabled.
bool MediationAdsManager::IsAdTypeEnabled(AdType adType) const
{
    auto settings = Tarvel::ServiceLocator().Resolve<AdvertisingSettings>();
    return settings && settings->IsAdTypeEnabled(adType);
}

// Types without a controller here give an empty string.
std::string MediationAdsManager::GetPlacementForAdType(AdType adType) const
{
    switch (adType)
    {
        case AdType::RewardedVideo:
            return rewarded_->AdvertisingPlacement;
        case AdType::Interstitial:
            return interstitial_->AdvertisingPlacement;
        case AdType::Banner:
            return banner_->AdvertisingPlacement;
        default:
            return {};
    }
}

// For the two network-bound types the probe is asked first, and when it says no the controller
// isn't asked at all. Banners depend on their controller alone. Other types are logged and count
// as unavailable.
bool MediationAdsManager::IsAdTypeAvailable(AdType adType, std::string_view placement)
{
    switch (adType)
    {
        case AdType::RewardedVideo:
            return IsNetworkReachable() && rewarded_->IsAdAvailable(placement);
        case AdType::Interstitial:
            return IsNetworkReachable() && interstitial_->IsAdAvailable(placement);
        case AdType::Banner:
            return banner_->IsAdAvailable(placement);
        default:
            NotImplemented(adType);
            return false;
    }
}

// Checks run in a fixed order, and a failed one answers through the callback and stops. A rewarded
// video requested offline gives NoInternet; online but with nothing loaded it gives NotAvailable.
// An offline banner request skips the first check and is decided by its controller. preShow runs
// only for interstitials and rewarded videos, after the checks and just before the show, so a
// refused request never triggers it.
void MediationAdsManager::TryShowAdByModule(AdType adType, std::string_view placement,
                                            std::function<void()> preShow, ResultCallback callback)
{
    // Stored ahead of the checks, so GetPlacementForAdType returns the requested banner placement
    // even when no banner is available.
    if (adType == AdType::Banner)
        banner_->AdvertisingPlacement = placement;
    if (adType != AdType::Banner && !IsNetworkReachable())
    {
        if (callback)
            callback(AdActionResultType::NoInternet);
        return;
    }
    // This asks the probe a second time for interstitials and rewarded videos; a connection lost
    // in between gives NotAvailable rather than NoInternet.
    if (!IsAdTypeAvailable(adType, placement))
    {
        if (callback)
            callback(AdActionResultType::NotAvailable);
        return;
    }
    switch (adType)
    {
        case AdType::Interstitial:
            if (preShow)
                preShow();
            interstitial_->ShowInterstitial(placement, std::move(callback));
            break;
        case AdType::RewardedVideo:
            if (preShow)
                preShow();
            rewarded_->ShowRewardedVideo(placement, std::move(callback));
            break;
        case AdType::Banner:
            banner_->AdvertisingPlacement = placement;
            banner_->ShowBanner(std::move(callback));
            break;
        default:
            NotImplemented(adType);
            break;
    }
}

void MediationAdsManager::TryHideAdByModule(AdType adType, ResultCallback callback)
{
    if (adType != AdType::Banner)
    {
        NotImplemented(adType);
        return;
    }
    banner_->HideBanner();
    // Success is reported as soon as HideBanner returns, without waiting for a destroy event.
    if (callback)
        callback(AdActionResultType::Success);
}

void MediationAdsManager::ValidateIntegration()
{
    // One available service is enough to go on, and the loop then validates all of services_, not
    // just the available ones.
    if (initializer_.AvailableServices().empty())
    {
        Tarvel::Logger().LogError("Empty list of available advertising services!");
        return;
    }
    for (const auto& service : services_)
    {
        Tarvel::Logger().LogInfo("Start validating integration for " + service->ServiceName());
        service->ValidateIntegration();
    }
}

}  // namespace tarvel
