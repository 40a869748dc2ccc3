#include "sdk/core/settings/SettingsInstaller.h"

#include "sdk/core/container/IServiceLocator.h"

namespace tarvel
{

SettingsInstaller::SettingsInstaller(std::shared_ptr<tarvel::Settings> settings)
    : settings_(std::move(settings))
{
}

void SettingsInstaller::Install()
{
    ServiceLocator().Bind<tarvel::Settings>().FromInstance(settings_);
    // The record lives inside the asset: the binding shares the asset's ownership.
    ServiceLocator().Bind<tarvel::CoreSettings>().FromInstance(
        std::shared_ptr<tarvel::CoreSettings>(settings_, &settings_->CoreSettings()));
}

}  // namespace tarvel
