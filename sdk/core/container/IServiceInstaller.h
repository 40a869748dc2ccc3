// IServiceInstaller: a module's contribution to the container, run once in the order of its priority.
#pragma once

#include "sdk/core/container/InstallerPriority.h"

namespace tarvel
{

class IServiceLocator;

class IServiceInstaller
{
public:
    virtual ~IServiceInstaller() = default;
    virtual InstallerPriority Priority() const = 0;
    virtual void Install(IServiceLocator& serviceLocator) = 0;
};

}  // namespace tarvel
