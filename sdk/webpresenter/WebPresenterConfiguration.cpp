/*
 * Hooks the module into start-up in two steps: RegisterEntryPoints only stores Configure under a
 * name, and Configure, once run, hands the service locator a new installer.
 */
#include "sdk/webpresenter/WebPresenterConfiguration.h"

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/webpresenter/WebPresenterInstaller.h"

namespace tarvel
{

void WebPresenterConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<WebPresenterInstaller>());
}

void WebPresenterConfiguration::RegisterEntryPoints()
{
    ModuleEntryPoints::RegisterAfterSceneLoad("WebPresenterConfiguration.Configure", &Configure);
}

}  // namespace tarvel
