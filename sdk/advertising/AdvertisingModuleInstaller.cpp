/*
 * Registers the advertising module with the service container and runs its start. Construction
 * binds the settings record, the install step binds the manager as a singleton, and the start
 * routine awaits that manager before it connects the objects that listen to it. The module is
 * marked initialized only at the end of that routine.
 */
#include "sdk/advertising/AdvertisingModuleInstaller.h"

#include "sdk/advertising/AdvertisingManager.h"
#include "sdk/advertising/AdvertisingMediator.h"
#include "sdk/advertising/MediationAdsSettings.h"
#include "sdk/advertising/MediationManagerModuleInstaller.h"
#include "sdk/advertising/TarvelAdvertising.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/IWebPresenter.h"
#include "sdk/core/device/IWebView.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IConsentManager.h"

namespace tarvel
{

AdvertisingModuleInstaller::AdvertisingModuleInstaller()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    // This shared pointer points at the inner record but shares ownership of the whole settings
    // object, so the record stays valid for as long as the binding holds it.
    Tarvel::ServiceLocator().Bind<AdvertisingSettings>().FromInstance(
        std::shared_ptr<AdvertisingSettings>(settings, &settings->AdvertisingSettings()));
}

void AdvertisingModuleInstaller::Configure()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    locator.AddInstaller(std::make_shared<AdvertisingModuleInstaller>());
    locator.AddInstaller(std::make_shared<MediationManagerModuleInstaller>());
}

void AdvertisingModuleInstaller::InstallModule()
{
    ServiceLocator().Bind<IAdvertisingManager>().AsSingleton<AdvertisingManager>();
}

engine::Routine AdvertisingModuleInstaller::Initialize()
{
    IServiceLocator& locator = ServiceLocator();
    // No tracking-authorisation service is bound in this system.
    locator.Bind<MediationAdsSettings>().FromInstance(std::make_shared<MediationAdsSettings>(false));
    // The tracking settings are bound before this await, so they can already be resolved while the
    // manager starts.
    if (auto manager = locator.Resolve<IAdvertisingManager>())
        co_await manager->Initialize();
    std::shared_ptr<IConsentManager> consentManager = locator.Resolve<IConsentManager>();
    // The cast gives null when no presenter is bound or when it is not a web view; the mediator
    // accepts null for either source.
    std::shared_ptr<IWebView> webView = std::dynamic_pointer_cast<IWebView>(locator.Resolve<IWebPresenter>());
    if (consentManager || webView)
        locator.Bind<AdvertisingMediator>().FromInstance(
            std::make_shared<AdvertisingMediator>(std::move(consentManager), std::move(webView)));
    // The facade listens to the manager from here on.
    TarvelAdvertising::Manager();
    SetInitialized(true);
}

}  // namespace tarvel
