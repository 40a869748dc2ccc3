// IOrvantaPlugin: the in-house analytics native library's static entry class as the client calls it.
// Every call takes the instance name first; an absent name is the default instance. Platform objects
// (the activity and its application) are opaque references the caller releases.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vendors
{

class IOrvantaPlugin
{
public:
    using InstanceName = std::optional<std::string>;
    using ObjectRef = std::int64_t;  // 0 = none

    virtual ~IOrvantaPlugin() = default;

    // The engine's bridge to the platform: the player's current activity, its application, and the release
    // of a reference either gave out.
    virtual ObjectRef CurrentActivity() = 0;
    virtual ObjectRef GetApplication(ObjectRef activity) = 0;
    virtual void ReleaseRef(ObjectRef ref) = 0;

    virtual void init(const InstanceName& instance, ObjectRef activity, const std::string& apiKey) = 0;
    virtual void enableForegroundTracking(const InstanceName& instance, ObjectRef application) = 0;
    virtual void setDebug(const InstanceName& instance, bool isDebug) = 0;
    virtual void setTrackingOptions(const InstanceName& instance, const std::string& optionsJson) = 0;
    virtual void logEvent(const InstanceName& instance, const std::string& evt) = 0;
    virtual void logEvent(const InstanceName& instance, const std::string& evt,
                          const std::string& propertiesJson) = 0;
    virtual void logEvent(const InstanceName& instance, const std::string& evt,
                          const std::string& propertiesJson, bool outOfSession) = 0;
    virtual void setAbProperties(const InstanceName& instance, const std::string& abbreviation,
                                 const std::string& propertiesJson) = 0;
    virtual void clearAbProperties(const InstanceName& instance) = 0;
    virtual void setServer(const InstanceName& instance, const std::string& server) = 0;
    virtual void setMinTimeBetweenSessionsMillis(const InstanceName& instance, std::int64_t millis) = 0;
    virtual void setLibraryName(const InstanceName& instance, const std::string& libraryName) = 0;
    virtual std::string getLibraryVersion(const InstanceName& instance) = 0;
    virtual void enableCoppaControl(const InstanceName& instance) = 0;
    virtual void disableCoppaControl(const InstanceName& instance) = 0;
    virtual void setAppsFlyerId(const InstanceName& instance, const std::string& id) = 0;
    virtual void forceSendEvents(const InstanceName& instance) = 0;
};

}  // namespace vendors
