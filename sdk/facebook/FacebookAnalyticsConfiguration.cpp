/*
 * Hands a new FacebookInstaller to the SDK's service locator, so it has to run before the
 * container uses its installers.
 */
#include "sdk/facebook/FacebookAnalyticsConfiguration.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/facebook/FacebookInstaller.h"

namespace tarvel
{

void FacebookAnalyticsConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<FacebookInstaller>());
}

}  // namespace tarvel
