// MediationManagerModuleInstaller: binds the mediation's ads manager and its three controllers.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class MediationManagerModuleInstaller final : public AbstractServiceInstaller
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }

protected:
    void Install() override;
};

}  // namespace tarvel
