/*
 * Connects the in-house module to start-up: RegisterEntryPoint leaves Configure with
 * ModuleEntryPoints as a callback, and Configure, when it runs, adds a new installer to the
 * service locator.
 */
#include "sdk/orvanta/OrvantaConfiguration.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/orvanta/OrvantaInstaller.h"

namespace tarvel
{

void OrvantaConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<OrvantaInstaller>());
}

void OrvantaConfiguration::RegisterEntryPoint()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("Orvanta", &OrvantaConfiguration::Configure);
}

}  // namespace tarvel
