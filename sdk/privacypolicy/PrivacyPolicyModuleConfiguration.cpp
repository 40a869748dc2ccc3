/*
 * Hooks the privacy module into scene loading in two stages, so that a consent manager is bound
 * before the installer added by Configure starts the service that looks it up.
 */
#include "sdk/privacypolicy/PrivacyPolicyModuleConfiguration.h"

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/AdMobConsentManager.h"
#include "sdk/privacypolicy/IConsentManager.h"
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"
#include "sdk/privacypolicy/TarvelPrivacyPolicy.h"

namespace tarvel
{

void PrivacyPolicyModuleConfiguration::Setup()
{
    IServiceLocator& locator = Tarvel::ServiceLocator();
    // An earlier binding wins, so a different manager has to be bound before Setup runs.
    if (!locator.Resolve<IConsentManager>())
        locator.Bind<IConsentManager>().AsSingleton<AdMobConsentManager>();
    TarvelPrivacyPolicy::Setup();
}

void PrivacyPolicyModuleConfiguration::Configure()
{
    // Constructing the installer already binds the privacy settings, before any of its methods is
    // called.
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<PrivacyPolicyModuleInstaller>());
}

void PrivacyPolicyModuleConfiguration::RegisterEntryPoints()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("PrivacyPolicyModuleConfiguration.Setup", &Setup);
    ModuleEntryPoints::RegisterAfterSceneLoad("PrivacyPolicyModuleConfiguration.Configure", &Configure);
}

}  // namespace tarvel
