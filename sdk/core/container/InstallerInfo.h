// InstallerInfo: a registered installer and whether it has been installed (at most once).
#pragma once

#include <memory>
#include <utility>

#include "sdk/core/container/IServiceInstaller.h"

namespace tarvel
{

class InstallerInfo
{
public:
    explicit InstallerInfo(std::shared_ptr<IServiceInstaller> installer) : installer_(std::move(installer)) {}

    IServiceInstaller& Installer() const { return *installer_; }
    bool IsInstalled() const { return isInstalled_; }
    void MarkInstalled() { isInstalled_ = true; }
    // Read from the installer each time: an installer may compute its priority.
    InstallerPriority Priority() const { return installer_->Priority(); }

private:
    std::shared_ptr<IServiceInstaller> installer_;
    bool isInstalled_ = false;
};

}  // namespace tarvel
