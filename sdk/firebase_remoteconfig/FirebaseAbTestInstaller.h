// FirebaseAbTestInstaller: reads the A/B tests from the remote keys "AbTestName<id>" and
// "AbTestGroup<id>" into AbTestData at every status the front end reports.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/remoteconfig/AbTestInstallerBase.h"

namespace vendors
{
class IRemoteConfigNative;
}

namespace tarvel
{

class FirebaseAbTestInstaller : public AbTestInstallerBase
{
public:
    static constexpr std::string_view AbTestNamePrefix = "AbTestName";
    static constexpr std::string_view AbTestGroupPrefix = "AbTestGroup";
    static constexpr std::string_view LogLabel = "[RemoteConfig] [Firebase]";

    FirebaseAbTestInstaller();  // the installed client
    explicit FirebaseAbTestInstaller(std::shared_ptr<vendors::IRemoteConfigNative> client);

protected:
    void UpdateABTestData() override;

private:
    std::shared_ptr<vendors::IRemoteConfigNative> client_;
};

}  // namespace tarvel
