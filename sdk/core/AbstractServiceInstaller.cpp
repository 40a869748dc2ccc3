/*
 * Stores the given locator before running the subclass's Install(), which can then reach it
 * through ServiceLocator().
 */
#include "sdk/core/AbstractServiceInstaller.h"

#include "sdk/core/Tarvel.h"

namespace tarvel
{

void AbstractServiceInstaller::Install(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    Install();
}

IServiceLocator& AbstractServiceInstaller::ServiceLocator() const
{
    // Falls back to the process-wide locator when none was given.
    return serviceLocator_ ? *serviceLocator_ : Tarvel::ServiceLocator();
}

}  // namespace tarvel
