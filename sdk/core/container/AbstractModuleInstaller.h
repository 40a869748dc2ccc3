// AbstractModuleInstaller: base of a module's installer: binds the module's services, then registers the
// module with ModulesInitializer so that it starts in ModuleType order.
#pragma once

#include <memory>

#include "sdk/core/container/AbstractServiceInstaller.h"
#include "sdk/core/startup/IModuleInitializer.h"

namespace tarvel
{

class CoreSettings;

class AbstractModuleInstaller : public AbstractServiceInstaller,
                                public IModuleInitializer,
                                public std::enable_shared_from_this<AbstractModuleInstaller>
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::Module; }
    bool IsInitialized() const override { return isInitialized_; }
    ModuleType Module() const override = 0;
    engine::Routine Initialize() override = 0;
    void PostInitialize() override {}

protected:
    // Binds the module's services and registers the module, unless it is not needed.
    void Install() override;
    virtual void InstallModule() = 0;
    virtual bool IsModuleNeedToBeInstalled() const { return true; }

    // Set by the module when its start-up routine ends.
    void SetInitialized(bool initialized) { isInitialized_ = initialized; }
    // The container's CoreSettings, resolved on first use and kept.
    std::shared_ptr<tarvel::CoreSettings> CoreSettings();

private:
    std::shared_ptr<tarvel::CoreSettings> coreSettings_;
    bool isInitialized_ = false;
};

}  // namespace tarvel
