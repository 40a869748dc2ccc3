// AbTestInstallerBase: base of a remote service's A/B reader: refills AbTestData at every status the
// front end reports.
#pragma once

#include <memory>

#include "sdk/core/container/AbstractServiceInstaller.h"

namespace tarvel
{

class IRemoteConfig;

class AbTestInstallerBase : public AbstractServiceInstaller
{
public:
    ~AbTestInstallerBase() override;
    InstallerPriority Priority() const override { return InstallerPriority::Default; }

protected:
    void Install() override;
    virtual void UpdateABTestData() = 0;

    std::shared_ptr<IRemoteConfig> RemoteConfig;

private:
    unsigned long long subscription_ = 0;
};

}  // namespace tarvel
