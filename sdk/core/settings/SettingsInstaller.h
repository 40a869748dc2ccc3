// SettingsInstaller: binds the SDK settings asset and its core record as soon as it is registered.
#pragma once

#include <memory>

#include "sdk/core/container/AbstractServiceInstaller.h"
#include "sdk/core/settings/Settings.h"

namespace tarvel
{

class SettingsInstaller final : public AbstractServiceInstaller
{
public:
    explicit SettingsInstaller(std::shared_ptr<tarvel::Settings> settings);
    InstallerPriority Priority() const override { return InstallerPriority::Instant; }

protected:
    void Install() override;

private:
    std::shared_ptr<tarvel::Settings> settings_;
};

}  // namespace tarvel
