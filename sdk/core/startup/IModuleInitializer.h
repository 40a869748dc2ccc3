// IModuleInitializer: one SDK module as ModulesInitializer starts it.
#pragma once

#include "engine/core/Routine.h"
#include "sdk/core/startup/ModuleType.h"

namespace tarvel
{

class IModuleInitializer
{
public:
    virtual ~IModuleInitializer() = default;
    virtual bool IsInitialized() const = 0;
    virtual ModuleType Module() const = 0;
    virtual engine::Routine Initialize() = 0;  // the module's start-up, to its end
    virtual void PostInitialize() = 0;         // after every module has started
};

}  // namespace tarvel
