// ServiceLocatorUtility: shortcuts to services every module reaches through the container.
#pragma once

#include <memory>

#include "sdk/core/startup/IModulesInitializer.h"

namespace tarvel
{

class IServiceLocator;

class ServiceLocatorUtility
{
public:
    static std::shared_ptr<IModulesInitializer> ModulesInitializer(IServiceLocator& serviceLocator);
};

}  // namespace tarvel
