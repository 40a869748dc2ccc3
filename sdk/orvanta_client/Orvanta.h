// Orvanta: the in-house analytics client: named instances in front of the native library, each passing
// its name first in every call. It fixes the calls and the properties' JSON text; queueing and sending
// are the library's. Failures of the library are not caught here.
#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/core/utils/JsonValue.h"
#include "sdk/orvanta_client/IOrvantaPlatform.h"

namespace tarvel::OrvantaSDK
{

class Orvanta
{
public:
    static constexpr std::string_view PackageVersion = "1.9.0";
    static constexpr std::string_view SdkName = "ORVANTA";
    static constexpr std::string_view LibraryName = "tarvel-orvanta-client";
    static constexpr std::string_view DefaultInstanceKey = "$default_instance";

    // The default instance (created without a name).
    static Orvanta& Instance();
    // An absent or empty name is the default instance; the first caller's name is the one it keeps.
    static Orvanta& GetInstance(std::optional<std::string> instanceName = std::string());

    void EnableLog(bool value);
    void Init(const std::string& apiKey);
    void SendEvent(const std::string& evt);
    void SendEvent(const std::string& evt, const JsonObject* properties);  // nullptr sends "{}"
    void SendEvent(const std::string& evt, const JsonObject* properties, bool outOfSession);
    void SetAbProperties(const std::string& remoteServiceAbbreviation,
                         const std::map<std::string, std::string>& properties);
    void RemoveAbProperties();
    void SetServer(const std::string& value);
    void SetMinTimeBetweenSessionsMillis(std::int64_t minTimeBetweenSessionsMillis);
    void SetPrivacyRestrictionCoppa(bool value);
    void SetAppsFlyerId(const std::string& appsFlyerId);
    void ForceSendEvents();

    const std::optional<std::string>& InstanceName() const { return instanceName_; }
    bool IsLogEnabled() const { return logEnabled_; }
    bool IsCoppaEnabled() const { return coppa_; }

    // Tests only: forgets every instance (the process keeps them otherwise).
    static void ResetInstancesForTests();

    explicit Orvanta(std::optional<std::string> instanceName);
    Orvanta(const Orvanta&) = delete;
    Orvanta& operator=(const Orvanta&) = delete;

private:
    void SetLibraryName(const std::string& libraryName);
    void SetTrackingOptions(const JsonObject& trackingOptions);
    void Log(std::string_view message) const;

    static std::mutex InstanceLock;
    static std::unique_ptr<std::map<std::string, std::unique_ptr<Orvanta>>> instances_;

    std::unique_ptr<IOrvantaPlatform> platform_;
    std::optional<std::string> instanceName_;
    std::atomic<bool> logEnabled_;
    std::atomic<bool> coppa_ = false;
};

}  // namespace tarvel::OrvantaSDK
