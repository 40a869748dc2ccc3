/*
 * Hooks the debug module into start-up: RegisterEntryPoints only queues Configure, so the debug
 * switch is read when Configure runs, not when it is registered.
 */
#include "sdk/debug/DebugConfiguration.h"

#include <memory>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/debug/DebugInstaller.h"
#include "sdk/debug/TarvelDebug.h"

namespace tarvel
{

void DebugConfiguration::Configure()
{
    if (!TarvelDebug::IsDebug())
        return;
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<DebugInstaller>());
}

void DebugConfiguration::RegisterEntryPoints()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("DebugConfiguration.Configure", &Configure);
}

}  // namespace tarvel
