// RemoteConfigModuleInitializer: the remote-config module: binds the front end, the defaults and the
// remote data objects, starts the front end, and creates the event-filter and A/B controls.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "sdk/core/container/AbstractModuleInstaller.h"

namespace tarvel
{

class IRemoteConfig;
class IRemoteConfigData;
class ConfigValue;

class RemoteConfigModuleInitializer : public AbstractModuleInstaller
{
public:
    ModuleType Module() const override { return ModuleType::RemoteConfig; }
    engine::Routine Initialize() override;
    void PostInitialize() override;

protected:
    void InstallModule() override;

private:
    // Fills the fields whose key the defaults hold; the others keep their constructor values.
    static void FillFromDefaults(IRemoteConfigData& data, const std::map<std::string, ConfigValue>& defaults);

    std::shared_ptr<IRemoteConfig> remoteConfig_;
};

}  // namespace tarvel
