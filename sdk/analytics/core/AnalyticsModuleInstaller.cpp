/*
 * Adds the analytics module to the SDK container and drives its start. RegisterEntryPoint hands
 * Configure to the start-up hooks, and Configure adds an installer whose constructor has already
 * bound the settings record. InstallModule supplies the bindings that Initialize and
 * PostInitialize later resolve: the first builds the manager's settings and awaits the vendor
 * starts, the second sends the Firebase id and checks the previous session.
 */
#include "sdk/analytics/core/AnalyticsModuleInstaller.h"

#include "engine/core/GameObject.h"
#include "sdk/analytics/ads/AnalyticsCrossPromoAdsService.h"
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"
#include "sdk/analytics/core/AnalyticsManager.h"
#include "sdk/analytics/core/AnalyticsManagerSettings.h"
#include "sdk/analytics/core/AnalyticsServicesEvents.h"
#include "sdk/analytics/game/AnalyticsGameService.h"
#include "sdk/analytics/health/ApplicationHealthAnalyticsEventHandler.h"
#include "sdk/analytics/health/ApplicationHealthAnalyticsService.h"
#include "sdk/analytics/health/DeepLinkAnalyticsService.h"
#include "sdk/analytics/purchases/AnalyticsInAppPurchasesService.h"
#include "sdk/analytics/remoteconfig/RemoteConfigAnalyticsService.h"
#include "sdk/analytics/user/AnalyticsUserService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

AnalyticsModuleInstaller::AnalyticsModuleInstaller()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    // The aliasing constructor points at the nested record but shares ownership of the whole
    // Settings object, so the record cannot outlive its owner or be deleted on its own.
    Tarvel::ServiceLocator().Bind<AnalyticsSettings>().FromInstance(
        std::shared_ptr<AnalyticsSettings>(settings, &settings->AnalyticsSettings()));
}

void AnalyticsModuleInstaller::Configure()
{
    // The installer is constructed before AddInstaller is entered, so the settings record is bound
    // by the time the container receives it.
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<AnalyticsModuleInstaller>());
}

void AnalyticsModuleInstaller::RegisterEntryPoint()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("Analytics", &AnalyticsModuleInstaller::Configure);
}

void AnalyticsModuleInstaller::InstallModule()
{
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<IAnalyticsUserService>().AsSingleton<AnalyticsUserService>();
    locator.Bind<IAnalyticsGameService>().AsSingleton<AnalyticsGameService>();
    locator.Bind<IApplicationHealthAnalyticsService>().AsSingleton<ApplicationHealthAnalyticsService>();
    locator.Bind<IAnalyticsInAppPurchasesService>().AsSingleton<AnalyticsInAppPurchasesService>();
    locator.Bind<IAnalyticsManager>().AsSingleton<AnalyticsManager>();
    locator.Bind<IAnalyticsMediationAdsService>().AsSingleton<AnalyticsMediationAdsService>();
    locator.Bind<IAnalyticsCrossPromoAdsService>().AsSingleton<AnalyticsCrossPromoAdsService>();
    locator.Bind<IDeepLinkAnalyticsService>().AsSingleton<DeepLinkAnalyticsService>();
    // Bound under its own type, as is the health handler below, because PostInitialize resolves
    // both by concrete class.
    locator.Bind<AnalyticsServicesEvents>().AsSingleton<AnalyticsServicesEvents>();
    locator.Bind<ApplicationHealthAnalyticsEventHandler>()
        .AsSingleton<ApplicationHealthAnalyticsEventHandler>();
    locator.Bind<IRemoteConfigAnalyticsService>().AsSingleton<RemoteConfigAnalyticsService>();
}

engine::Routine AnalyticsModuleInstaller::Initialize()
{
    IServiceLocator& locator = ServiceLocator();
    // Parented under the SDK root when there is one; otherwise the parent is null.
    engine::GameObject* object = engine::GameObject::Create(
        std::string(kObjectName),
        Tarvel::Instance().RootObject() ? &Tarvel::Instance().RootObject()->GetTransform() : nullptr);
    // No tracking-authorisation service is bound in this system.
    const bool isTrackingEnabled = false;
    std::shared_ptr<AnalyticsSettings> analyticsSettings = locator.Resolve<AnalyticsSettings>();
    // A missing settings record counts as the legacy event system being off.
    const bool useLegacy = analyticsSettings && analyticsSettings->UseLegacyEventSystem();
    // Has to precede resolving the manager below, which picks up its settings in
    // ResolveDependencies. ResolveMany fills the list at this moment, so a vendor bound later is
    // not in it and is not started by the manager.
    locator.Bind<IAnalyticsManagerSettings>().FromInstance(std::make_shared<AnalyticsManagerSettings>(
        isTrackingEnabled, useLegacy, object, locator.ResolveMany<IAnalytics>()));

    if (std::shared_ptr<IAnalyticsManager> manager = locator.Resolve<IAnalyticsManager>())
        co_await manager->Initialize();
    // Reached only after the manager's start has finished, or at once when no manager is bound, so
    // a missing manager does not hold the module back.
    SetInitialized(true);
}

void AnalyticsModuleInstaller::PostInitialize()
{
    IServiceLocator& locator = ServiceLocator();
    // Both steps are optional: a service that does not resolve is skipped without affecting the
    // other.
    if (auto events = locator.Resolve<AnalyticsServicesEvents>())
        events->SendFirebaseIdIfNeeded();
    if (auto handler = locator.Resolve<ApplicationHealthAnalyticsEventHandler>())
        handler->CheckPreviousSession();
}

}  // namespace tarvel
