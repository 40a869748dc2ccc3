/*
 * Supplies the container with the privacy settings and service, then reports the module as
 * initialised once the service's consent routine has finished.
 */
#include "sdk/privacypolicy/PrivacyPolicyModuleInstaller.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/PrivacyPolicySettings.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/privacypolicy/IPrivacyPolicyService.h"
#include "sdk/privacypolicy/PrivacyPolicyService.h"

namespace tarvel
{

PrivacyPolicyModuleInstaller::PrivacyPolicyModuleInstaller()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    // The pointer refers to the privacy part but shares ownership of the whole Settings object,
    // which therefore stays alive as long as this binding does.
    Tarvel::ServiceLocator().Bind<PrivacyPolicySettings>().FromInstance(
        std::shared_ptr<PrivacyPolicySettings>(settings, &settings->PrivacyPolicySettings()));
}

void PrivacyPolicyModuleInstaller::InstallModule()
{
    ServiceLocator().Bind<IPrivacyPolicyService>().AsSingleton<PrivacyPolicyService>();
}

engine::Routine PrivacyPolicyModuleInstaller::Initialize()
{
    // If no service resolves, the wait is skipped and the module still counts as initialised.
    if (std::shared_ptr<IPrivacyPolicyService> service = ServiceLocator().Resolve<IPrivacyPolicyService>())
        co_await service->InitializeGDPR();
    SetInitialized(true);
}

}  // namespace tarvel
