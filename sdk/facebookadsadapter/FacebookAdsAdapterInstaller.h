// FacebookAdsAdapterInstaller: binds the audience network's adapter for the mediation service.
#pragma once

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class FacebookAdsAdapterInstaller final : public AbstractServiceInstaller
{
public:
    InstallerPriority Priority() const override { return InstallerPriority::AdvertisingService; }

protected:
    void Install() override;
};

}  // namespace tarvel
