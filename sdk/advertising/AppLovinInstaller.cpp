/*
 * Building an installer publishes two settings sections to the SDK container; installing it
 * creates the mediation service over whichever IMediationSdk the container resolves. Configure
 * queues a new installer, so its constructor has bound the settings before Install runs.
 */
#include "sdk/advertising/AppLovinInstaller.h"

#include "sdk/advertising/AppLovinAdvertisingServiceImplementor.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/mediation/MediationSdkStandIn.h"

namespace tarvel
{

AppLovinInstaller::AppLovinInstaller()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    IServiceLocator& locator = Tarvel::ServiceLocator();
    // The aliasing shared_ptr points at one section but shares ownership of the whole Settings
    // object, which stays alive as long as the section is held.
    locator.Bind<AppLovinSdkSettings>().FromInstance(
        std::shared_ptr<AppLovinSdkSettings>(settings, &settings->AppLovinSdkSettings()));
    locator.Bind<AmazonSettings>().FromInstance(
        std::shared_ptr<AmazonSettings>(settings, &settings->AmazonSettings()));
}

void AppLovinInstaller::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<AppLovinInstaller>());
}

void AppLovinInstaller::Install()
{
    IServiceLocator& locator = ServiceLocator();
    std::shared_ptr<vendors::IMediationSdk> sdk = locator.Resolve<vendors::IMediationSdk>();
    if (!sdk)
    {
        sdk = std::make_shared<vendors::MediationSdkStandIn>();
        // Binding the fallback makes later resolves return the instance the service uses.
        locator.Bind<vendors::IMediationSdk>().FromInstance(sdk);
    }
    auto service = std::make_shared<AppLovinAdvertisingServiceImplementor>(sdk);
    // Modules are installed before the service is bound, so code resolving it finds them in place.
    service->InstallModules();
    locator.Bind<AppLovinAdvertisingServiceImplementor>().FromInstance(service);
}

}  // namespace tarvel
