/*
 * Hands a new FirebaseInstaller to the SDK's service locator, which must happen before the
 * container uses its installers.
 */
#include "sdk/firebase/FirebaseAnalyticsConfiguration.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase/FirebaseInstaller.h"

namespace tarvel
{

void FirebaseAnalyticsConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<FirebaseInstaller>());
}

}  // namespace tarvel
