/*
 * Sets up the attribution service and spreads its modules over the analytics categories. Install
 * gathers the modules into modules_, prepares each one and hands the list to the service; the
 * InstallAnalytics... overrides later walk the same list, give each module the category service
 * and add whatever adapter it returns. Install must therefore have filled modules_ before they
 * run.
 */
#include "sdk/appsflyer/AppsFlyerInstaller.h"

#include "sdk/appsflyer/AppsFlyerAnalyticsGameNew.h"
#include "sdk/appsflyer/AppsFlyerCrossPromoClickProcessor.h"
#include "sdk/appsflyer/AppsFlyerListenerFactory.h"
#include "sdk/appsflyer/MainAppsFlyerModule.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"

namespace tarvel
{

namespace
{
std::shared_ptr<AppsFlyerSettings> SettingsRecord()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    // The returned pointer refers to the AppsFlyer part inside the settings object but shares
    // ownership of the whole, so the part cannot outlive its container. Missing settings give
    // null.
    return settings ? std::shared_ptr<AppsFlyerSettings>(settings, &settings->AppsFlyerSettings()) : nullptr;
}
}  // namespace

AppsFlyerInstaller::AppsFlyerInstaller() : AbstractAnalyticsInstaller(SettingsRecord())
{
    Tarvel::ServiceLocator().Bind<IAppsFlyerListenerFactory>().FromInstance(
        std::make_shared<AppsFlyerListenerFactory>());
}

bool AppsFlyerInstaller::IsEnabled() const
{
    auto analytics = Tarvel::ServiceLocator().Resolve<AnalyticsSettings>();
    return analytics && analytics->IsAppsFlyerEnabled();
}

void AppsFlyerInstaller::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<AppsFlyerInstaller>());
}

void AppsFlyerInstaller::RegisterEntryPoint()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("AppsFlyer", &AppsFlyerInstaller::Configure);
}

void AppsFlyerInstaller::Install()
{
    // The base class step comes first, as Service() is read right after it.
    AbstractAnalyticsInstaller::Install();
    std::shared_ptr<AppsFlyerAnalyticsService> service = Service();
    // Leaving here keeps modules_ as it was, empty on a first run, so the category overrides add
    // no adapters.
    if (!service || !IsEnabled())
        return;
    modules_ = ServiceLocator().ResolveMany<IAppsFlyerModule>();
    // The main module goes to the front, so it is installed before the modules found in the
    // container.
    modules_.insert(modules_.begin(), std::make_shared<MainAppsFlyerModule>());
    for (const auto& module : modules_)
    {
        // Each module gets the service before its own Install, which can then rely on it.
        module->SetAnalytics(service);
        module->Install();
    }
    // The list is handed over before PreInitialize, so the service already has its modules when
    // that call begins.
    service->SetModules(modules_);
    service->PreInitialize();
}

void AppsFlyerInstaller::InstallAnalyticsMediationAds(
    const std::shared_ptr<IAnalyticsMediationAdsService>& service)
{
    for (const auto& module : modules_)
    {
        // Set before the module is asked for adapters. The other category overrides keep the same
        // order.
        module->SetAnalyticsMediationAdsService(service);
        // Held until every type was asked, so a module that shares one adapter between types builds it once
        // even when the first type is not enabled.
        std::vector<std::shared_ptr<IAnalyticsMediationAds>> adapters;
        for (const AdType type : {AdType::Banner, AdType::Interstitial, AdType::RewardedVideo})
            if (auto adapter = module->TryGetMediationAdsAnalytics(type))
            {
                adapters.push_back(adapter);
                // Picks the overload taking an adapter and an ad type, which the base class
                // provides.
                InstallAnalyticsMediationAds(adapter, type);
            }
    }
}

void AppsFlyerInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service)
{
    for (const auto& module : modules_)
    {
        module->SetAnalyticsGameService(service);
        if (auto adapter = module->TryGetGameAnalytics())
        {
            service->AddAnalyticsGame(adapter);
            // Added next to the module's own adapter, so a module without a game adapter brings
            // neither of the two.
            service->AddAnalyticsGame(std::make_shared<AppsFlyerAnalyticsGameNew>(service, Service()));
        }
    }
}

void AppsFlyerInstaller::InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service)
{
    for (const auto& module : modules_)
    {
        module->SetAnalyticsUserService(service);
        // A null adapter means the module takes no part in this category.
        if (auto adapter = module->TryGetUserAnalytics())
            service->AddAnalyticsUser(adapter);
    }
}

void AppsFlyerInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service)
{
    for (const auto& module : modules_)
    {
        module->SetAnalyticsIapService(service);
        if (auto adapter = module->TryGetIapAnalytics())
            service->AddAnalyticsInAppPurchases(adapter);
    }
}

void AppsFlyerInstaller::InstallAnalyticsCrossPromoAds(
    const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service)
{
    // Outside the loop, so the click processor is bound even when modules_ is empty.
    ServiceLocator().Bind<ICrossPromoClickProcessor>().AsSingleton<AppsFlyerCrossPromoClickProcessor>();
    for (const auto& module : modules_)
    {
        module->SetAnalyticsCrossPromoService(service);
        for (const AdType type : {AdType::Banner, AdType::InGameAds})
            if (auto adapter = module->TryGetCrossPromoAnalytics(type))
                InstallAnalyticsCrossPromoAds(adapter, type);
    }
}

}  // namespace tarvel
