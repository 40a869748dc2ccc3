// AppLovinInstaller: binds the mediation service of the build over the mediation SDK (the one bound as
// vendors::IMediationSdk, else a stand-in) with its per-type modules.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class AppLovinInstaller final : public AbstractServiceInstaller
{
public:
    AppLovinInstaller();
    InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }
    // The entry point: adds the installer to the SDK container before the first scene loads.
    static void Configure();

protected:
    void Install() override;
};

}  // namespace tarvel
