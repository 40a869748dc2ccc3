/*
 * Resolves the IModulesInitializer bound in the given container; the pointer is empty when none is
 * bound.
 */
#include "sdk/core/ServiceLocatorUtility.h"

#include "sdk/core/IServiceLocator.h"

namespace tarvel
{

std::shared_ptr<IModulesInitializer> ServiceLocatorUtility::ModulesInitializer(
    IServiceLocator& serviceLocator)
{
    return serviceLocator.Resolve<IModulesInitializer>();
}

}  // namespace tarvel
