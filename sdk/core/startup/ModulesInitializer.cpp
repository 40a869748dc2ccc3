/*
 * Keeps one initialiser per module type in a map whose key order is the start order, then awaits
 * the modules in turn. Modules go in through AddInitializer until the run has finished. The run
 * works on a copied list, times the modules it starts if an observer is bound, raises progress and
 * the finished type after each of them, and calls PostInitialize on the whole list at the end.
 */
#include "sdk/core/startup/ModulesInitializer.h"

#include <vector>

#include "engine/base/TextFormat.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/IInitObserver.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void ModulesInitializer::ResolveDependencies(IServiceLocator& serviceLocator)
{
    serviceLocator_ = &serviceLocator;
    logger_ = serviceLocator.Resolve<ILogger>();
}

ILogger& ModulesInitializer::Log() const
{
    // Without a resolved logger, as before ResolveDependencies, messages go to the facade's.
    return logger_ ? *logger_ : Tarvel::Logger();
}

IServiceLocator& ModulesInitializer::Locator() const
{
    return serviceLocator_ ? *serviceLocator_ : Tarvel::ServiceLocator();
}

bool ModulesInitializer::AddInitializer(std::shared_ptr<IModuleInitializer> initializer)
{
    if (isInitialized_)
    {
        Log().LogError("Cannot add module initializer, when modules already initialized.");
        return false;
    }
    if (!initializer)
    {
        Log().LogError("Initializer cannot be null.");
        return false;
    }
    const ModuleType module = initializer->Module();
    if (modulesInitializers_.contains(module))
    {
        Log().LogError(engine::TextFormat::Format("{0} initializer already added!", ModuleTypeName(module)));
        return false;
    }
    modulesInitializers_.emplace(module, std::move(initializer));
    return true;
}

engine::Routine ModulesInitializer::InitializeAllModules()
{
    if (isInitialized_)
    {
        co_return;
    }
    std::shared_ptr<IInitObserver> observer = Locator().Resolve<IInitObserver>();

    // A module registered while the modules start does not disturb the pass.
    std::vector<std::shared_ptr<IModuleInitializer>> modules;
    modules.reserve(modulesInitializers_.size());
    for (const auto& [type, module] : modulesInitializers_)
    {
        modules.push_back(module);
    }
    // Four modules give steps of 0.25; the empty case avoids dividing by zero.
    const float step = modules.empty() ? 0.0f : 1.0f / static_cast<float>(modules.size());
    float progress = 0.0f;

    for (const std::shared_ptr<IModuleInitializer>& module : modules)
    {
        if (module->IsInitialized())
        {
            continue;
        }
        const ModuleType type = module->Module();
        const float startTime = observer ? observer->CurrentTime() : 0.0f;
        Log().LogInfo(engine::TextFormat::Format("{0} Module Initialization", ModuleTypeName(type)));
        co_await module->Initialize();
        if (observer)
        {
            observer->SetModuleInitTime(type, startTime);
        }
        progress += step;
        moduleInitializationProgress_.Invoke(progress);
        onModuleInitialized_.Invoke(type);
    }
    // Modules that were already initialised add no step, and rounding can miss the end, so the
    // final 1 is sent explicitly.
    moduleInitializationProgress_.Invoke(1.0f);

    // A second pass, so PostInitialize runs only after the start-up loop is through the whole
    // list; it includes the modules skipped above.
    for (const std::shared_ptr<IModuleInitializer>& module : modules)
    {
        module->PostInitialize();
    }
    // Closes AddInitializer and turns later runs into no-ops.
    isInitialized_ = true;
}

bool ModulesInitializer::IsModuleInitialized(ModuleType module) const
{
    auto it = modulesInitializers_.find(module);
    return it != modulesInitializers_.end() && it->second->IsInitialized();
}

}  // namespace tarvel
