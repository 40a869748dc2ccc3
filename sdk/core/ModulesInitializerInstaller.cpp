/*
 * Binds IModulesInitializer to a single ModulesInitializer in the installer's service locator.
 */
#include "sdk/core/ModulesInitializerInstaller.h"

#include "sdk/core/IServiceLocator.h"
#include "sdk/core/ModulesInitializer.h"

namespace tarvel
{

void ModulesInitializerInstaller::Install()
{
    ServiceLocator().Bind<IModulesInitializer>().AsSingleton<tarvel::ModulesInitializer>();
}

}  // namespace tarvel
