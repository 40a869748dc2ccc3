// PrivacyPolicyModuleInstaller: the privacy module: binds its settings and service, and at start-up runs
// the consent flow to its end before any later module starts.
#pragma once

#include <memory>

#include "sdk/core/container/AbstractModuleInstaller.h"

namespace tarvel
{

class PrivacyPolicySettings;

class PrivacyPolicyModuleInstaller : public AbstractModuleInstaller
{
public:
    // Binds the privacy settings of Tarvel::Settings in Tarvel's container.
    PrivacyPolicyModuleInstaller();

    ModuleType Module() const override { return ModuleType::PrivacyPolicy; }
    engine::Routine Initialize() override;

protected:
    void InstallModule() override;
};

}  // namespace tarvel
