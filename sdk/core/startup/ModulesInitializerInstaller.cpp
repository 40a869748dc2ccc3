/*
 * Registers one shared ModulesInitializer under its interface; start-up looks it up after the
 * installers have run.
 */
#include "sdk/core/startup/ModulesInitializerInstaller.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModulesInitializer.h"

namespace tarvel
{

void ModulesInitializerInstaller::Install()
{
    ServiceLocator().Bind<IModulesInitializer>().AsSingleton<tarvel::ModulesInitializer>();
}

}  // namespace tarvel
