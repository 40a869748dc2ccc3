/*
 * Hands the service locator a new installer; binding and starting the module are left to that
 * installer's own methods.
 */
#include "sdk/remoteconfig/RemoteConfigConfiguration.h"

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/remoteconfig/RemoteConfigModuleInitializer.h"

namespace tarvel
{

void RemoteConfigConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<RemoteConfigModuleInitializer>());
}

}  // namespace tarvel
