// DebugInstaller: the debug module's installer, last of all. It binds nothing; with the debug switch on
// it puts the floating entry button on screen, which opens the panel on a tap.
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
