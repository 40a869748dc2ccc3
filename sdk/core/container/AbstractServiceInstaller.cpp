/*
 * Keeps a non-owning pointer to the container before running the derived Install(), so
 * ServiceLocator() already returns that container there.
 */
#include "sdk/core/container/AbstractServiceInstaller.h"

#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AbstractServiceInstaller::Install(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    Install();
}

IServiceLocator& AbstractServiceInstaller::ServiceLocator() const
{
    return serviceLocator_ ? *serviceLocator_ : Tarvel::ServiceLocator();
}

}  // namespace tarvel
