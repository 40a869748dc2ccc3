// ModulesInitializer: collects the module installers and starts them one after another, in ascending
// ModuleType, as one timed routine that reports its progress.
#pragma once

#include <map>
#include <memory>

#include "sdk/core/container/IResolvable.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/IModulesInitializer.h"

namespace tarvel
{

class ModulesInitializer final : public IModulesInitializer, public IResolvable
{
public:
    engine::Event<ModuleType>& OnModuleInitialized() override { return onModuleInitialized_; }
    engine::Event<float>& ModuleInitializationProgress() override { return moduleInitializationProgress_; }
    bool AddInitializer(std::shared_ptr<IModuleInitializer> initializer) override;
    engine::Routine InitializeAllModules() override;
    bool IsModuleInitialized(ModuleType module) const override;

    void ResolveDependencies(IServiceLocator& serviceLocator) override;

private:
    ILogger& Log() const;
    IServiceLocator& Locator() const;

    std::map<ModuleType, std::shared_ptr<IModuleInitializer>> modulesInitializers_;
    IServiceLocator* serviceLocator_ = nullptr;
    std::shared_ptr<ILogger> logger_;
    bool isInitialized_ = false;
    engine::Event<ModuleType> onModuleInitialized_;
    engine::Event<float> moduleInitializationProgress_;
};

}  // namespace tarvel
