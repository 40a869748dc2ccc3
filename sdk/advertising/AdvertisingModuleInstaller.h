// AdvertisingModuleInstaller: the advertising module: binds the advertising manager and, at its start,
// runs the manager's start-up, holds ads back while a web page or consent form shows, and connects the
// ads facade to the manager.
#pragma once

#include "sdk/core/container/AbstractModuleInstaller.h"

namespace tarvel
{

class AdvertisingModuleInstaller final : public AbstractModuleInstaller
{
public:
    // Binds the AdvertisingSettings record of the SDK settings asset.
    AdvertisingModuleInstaller();

    // The entry point: adds this installer and the mediation manager's installer to the SDK container.
    static void Configure();

    ModuleType Module() const override { return ModuleType::Advertising; }
    engine::Routine Initialize() override;

protected:
    void InstallModule() override;
};

}  // namespace tarvel
