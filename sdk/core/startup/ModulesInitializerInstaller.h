// ModulesInitializerInstaller: binds the module initialiser before any module installer runs.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class ModulesInitializerInstaller final : public AbstractServiceInstaller
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::ModulesInitializer; }

protected:
    void Install() override;
};

}  // namespace tarvel
