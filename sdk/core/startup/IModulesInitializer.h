// IModulesInitializer: runs the registered modules one after another in ascending ModuleType.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "sdk/core/startup/IModuleInitializer.h"
#include "sdk/core/startup/ModuleType.h"

namespace tarvel
{

class IModulesInitializer
{
public:
    virtual ~IModulesInitializer() = default;
    virtual engine::Event<ModuleType>& OnModuleInitialized() = 0;
    virtual engine::Event<float>& ModuleInitializationProgress() = 0;  // 0..1
    // False (and logged) once the modules ran, for an empty initializer or a module type already added.
    virtual bool AddInitializer(std::shared_ptr<IModuleInitializer> initializer) = 0;
    virtual engine::Routine InitializeAllModules() = 0;
    // False when no module of that type is registered.
    virtual bool IsModuleInitialized(ModuleType module) const = 0;
};

}  // namespace tarvel
