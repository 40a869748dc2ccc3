// DebugInstaller: the debug module's installer, last of all. It binds nothing; it is added only with the
// debug switch on, and then puts the floating entry button on screen and the panel's own entries in.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class DebugInstaller : public AbstractServiceInstaller
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::Debug; }

protected:
    void Install() override;
};

}  // namespace tarvel
