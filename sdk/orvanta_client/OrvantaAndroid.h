// OrvantaAndroid: the client's bridge to the native analytics library's entry class. Plugin failures are
// not caught here; they reach the caller.
#pragma once

#include <memory>

#include "sdk/orvanta_client/IOrvantaPlatform.h"
#include "vendors/orvanta/IOrvantaPlugin.h"

namespace tarvel::OrvantaSDK
{

// Implements the platform interface on top of the native library's plugin object. The constructor
// fetches that object once and the overrides pass their arguments to it, so one bridge can serve
// any instance name it is given. Property arguments are expected as finished JSON text, since
// nothing here builds or checks it. The three LogEvent overloads stay separate down to the plugin:
// leaving out properties or the session flag picks a different plugin call and does not fill in a
// default.
class OrvantaAndroid final : public IOrvantaPlatform
{
public:
    OrvantaAndroid();  // takes the installed native library's entry class

    void Init(const InstanceName& instanceName, const std::string& apiKey) override;
    void EnableLog(const InstanceName& instanceName, bool isDebug) override;
    void SetTrackingOptions(const InstanceName& instanceName,
                            const std::string& trackingOptionsJson) override;
    void LogEvent(const InstanceName& instanceName, const std::string& evt) override;
    void LogEvent(const InstanceName& instanceName, const std::string& evt,
                  const std::string& propertiesJson) override;
    void LogEvent(const InstanceName& instanceName, const std::string& evt, const std::string& propertiesJson,
                  bool outOfSession) override;
    void SetAbProperties(const InstanceName& instanceName, const std::string& evt,
                         const std::string& propertiesJson) override;
    void ClearAbProperties(const InstanceName& instanceName) override;
    void SetServer(const InstanceName& instanceName, const std::string& value) override;
    void SetMinTimeBetweenSessionsMillis(const InstanceName& instanceName,
                                         std::int64_t minTimeBetweenSessionsMillis) override;
    void SetLibraryName(const InstanceName& instanceName, const std::string& libraryName) override;
    std::string GetLibraryVersion(const InstanceName& instanceName) override;
    void SetCoppaEnabled(const InstanceName& instanceName, bool isEnabled) override;
    void SetAppsFlyerId(const InstanceName& instanceName, const std::string& appsFlyerId) override;
    void ForceSendEvents(const InstanceName& instanceName) override;

private:
    // Shared ownership: the plugin object lives at least as long as this bridge. The methods use
    // it without a null check, so it has to be present from construction on.
    std::shared_ptr<vendors::IOrvantaPlugin> plugin_;
};

}  // namespace tarvel::OrvantaSDK
