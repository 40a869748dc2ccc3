// IOrvantaPlatform: what the in-house analytics client asks of the platform side; every call names the
// client instance first (absent for the default instance).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tarvel::OrvantaSDK
{

// Separates the client's logic from the native library: Orvanta calls through this interface with
// its own instance name, and structured data crosses as JSON text. An implementation therefore
// needs no knowledge of JsonObject.
class IOrvantaPlatform
{
public:
    using InstanceName = std::optional<std::string>;

    // Virtual so that an implementation can be destroyed through a pointer to this interface.
    virtual ~IOrvantaPlatform() = default;
    virtual void Init(const InstanceName& instanceName, const std::string& apiKey) = 0;
    virtual void EnableLog(const InstanceName& instanceName, bool isDebug) = 0;
    virtual void SetTrackingOptions(const InstanceName& instanceName,
                                    const std::string& trackingOptionsJson) = 0;
    // Used when the caller gives no properties argument; a null properties pointer goes to the
    // next overload as "{}".
    virtual void LogEvent(const InstanceName& instanceName, const std::string& evt) = 0;
    virtual void LogEvent(const InstanceName& instanceName, const std::string& evt,
                          const std::string& propertiesJson) = 0;
    virtual void LogEvent(const InstanceName& instanceName, const std::string& evt,
                          const std::string& propertiesJson, bool outOfSession) = 0;
    // Here evt carries the abbreviation of the remote service that the groups belong to, not an
    // event name.
    virtual void SetAbProperties(const InstanceName& instanceName, const std::string& evt,
                                 const std::string& propertiesJson) = 0;
    virtual void ClearAbProperties(const InstanceName& instanceName) = 0;
    virtual void SetServer(const InstanceName& instanceName, const std::string& value) = 0;
    virtual void SetMinTimeBetweenSessionsMillis(const InstanceName& instanceName,
                                                 std::int64_t minTimeBetweenSessionsMillis) = 0;
    // Called from the client's constructor, so it has to work before Init.
    virtual void SetLibraryName(const InstanceName& instanceName, const std::string& libraryName) = 0;
    // Also called ahead of Init, which logs the version first; an implementation must be able to
    // answer by then.
    virtual std::string GetLibraryVersion(const InstanceName& instanceName) = 0;
    virtual void SetCoppaEnabled(const InstanceName& instanceName, bool isEnabled) = 0;
    virtual void SetAppsFlyerId(const InstanceName& instanceName, const std::string& appsFlyerId) = 0;
    virtual void ForceSendEvents(const InstanceName& instanceName) = 0;
};

}  // namespace tarvel::OrvantaSDK
