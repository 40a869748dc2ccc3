/*
 * AbstractModuleInstaller finds the module start-up registry through this lookup, which gives an
 * empty pointer when nothing is bound.
 */
#include "sdk/core/container/ServiceLocatorUtility.h"

#include "sdk/core/container/IServiceLocator.h"

namespace tarvel
{

std::shared_ptr<IModulesInitializer> ServiceLocatorUtility::ModulesInitializer(
    IServiceLocator& serviceLocator)
{
    return serviceLocator.Resolve<IModulesInitializer>();
}

}  // namespace tarvel
