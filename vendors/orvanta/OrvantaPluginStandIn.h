// OrvantaPluginStandIn: the in-house analytics native library on a machine without one. It records every
// call as "method(instance, args...)" (an absent instance reads "null"; the API key is recorded as "***"),
// can be told to fail a method, and in the desktop game appends each call to the event journal.
#pragma once

#include <mutex>
#include <set>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "vendors/CallLog.h"
#include "vendors/orvanta/IOrvantaPlugin.h"

namespace vendors
{

class OrvantaPluginStandIn final : public IOrvantaPlugin
{
public:
    CallLog calls;
    std::string libraryVersion = "stand-in 1.0";

    // A plugin method named here throws std::runtime_error, as a missing native class would.
    void FailMethod(std::string method);
    // References given out and not yet released.
    std::set<ObjectRef> OutstandingRefs() const;

    ObjectRef CurrentActivity() override;
    ObjectRef GetApplication(ObjectRef activity) override;
    void ReleaseRef(ObjectRef ref) override;

    void init(const InstanceName& instance, ObjectRef activity, const std::string& apiKey) override;
    void enableForegroundTracking(const InstanceName& instance, ObjectRef application) override;
    void setDebug(const InstanceName& instance, bool isDebug) override;
    void setTrackingOptions(const InstanceName& instance, const std::string& optionsJson) override;
    void logEvent(const InstanceName& instance, const std::string& evt) override;
    void logEvent(const InstanceName& instance, const std::string& evt,
                  const std::string& propertiesJson) override;
    void logEvent(const InstanceName& instance, const std::string& evt, const std::string& propertiesJson,
                  bool outOfSession) override;
    void setAbProperties(const InstanceName& instance, const std::string& abbreviation,
                         const std::string& propertiesJson) override;
    void clearAbProperties(const InstanceName& instance) override;
    void setServer(const InstanceName& instance, const std::string& server) override;
    void setMinTimeBetweenSessionsMillis(const InstanceName& instance, std::int64_t millis) override;
    void setLibraryName(const InstanceName& instance, const std::string& libraryName) override;
    std::string getLibraryVersion(const InstanceName& instance) override;
    void enableCoppaControl(const InstanceName& instance) override;
    void disableCoppaControl(const InstanceName& instance) override;
    void setAppsFlyerId(const InstanceName& instance, const std::string& id) override;
    void forceSendEvents(const InstanceName& instance) override;

private:
    void Call(const std::string& method, const InstanceName& instance, const std::string& args = {},
              const nlohmann::ordered_json& journalFields = {});

    mutable std::mutex mutex_;
    std::set<std::string> failing_;
    std::set<ObjectRef> outstanding_;
    ObjectRef nextRef_ = 1;
};

}  // namespace vendors
