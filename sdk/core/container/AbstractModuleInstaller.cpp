/*
 * Installs a module in two steps: InstallModule makes its bindings, then the installer adds itself
 * to the container's IModulesInitializer. A module that is not needed does neither.
 */
#include "sdk/core/container/AbstractModuleInstaller.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/container/ServiceLocatorUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/CoreSettings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AbstractModuleInstaller::Install()
{
    if (!IsModuleNeedToBeInstalled())
    {
        return;
    }
    InstallModule();
    std::shared_ptr<IModulesInitializer> modules =
        ServiceLocatorUtility::ModulesInitializer(ServiceLocator());
    if (!modules)
    {
        // The bindings made by InstallModule stay in place; only the start-up registration is
        // skipped.
        Tarvel::Logger().LogError("IModulesInitializer is not bound: module " + ModuleTypeName(Module()) +
                                  " cannot start.");
        return;
    }
    // An installer made outside a shared_ptr (tests) is handed over without ownership.
    std::shared_ptr<IModuleInitializer> self = weak_from_this().lock();
    if (!self)
    {
        // Nothing keeps the installer alive through this pointer, so it must outlive its use by
        // the initializer.
        self = std::shared_ptr<IModuleInitializer>(std::shared_ptr<void>(), this);
    }
    modules->AddInitializer(std::move(self));
}

std::shared_ptr<CoreSettings> AbstractModuleInstaller::CoreSettings()
{
    // An empty result is not final: while CoreSettings is unbound, each call asks the container
    // again.
    if (!coreSettings_)
    {
        coreSettings_ = ServiceLocator().Resolve<tarvel::CoreSettings>();
    }
    return coreSettings_;
}

}  // namespace tarvel
