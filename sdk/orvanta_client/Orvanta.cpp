/*
 * Keeps a registry of named client instances and forwards their calls to the Android platform
 * object that each one owns. A typical call turns its properties into JSON, logs a line if logging
 * is on, and passes the text on with the instance name. The registry is created on demand under
 * InstanceLock, which covers lookup and creation but not the calls made on an instance afterwards.
 */
#include "sdk/orvanta_client/Orvanta.h"

#include "engine/base/Log.h"
#include "sdk/orvanta_client/Json.h"
#include "sdk/orvanta_client/OrvantaAndroid.h"

namespace tarvel::OrvantaSDK
{

namespace
{

#ifdef NDEBUG
// The starting value of an instance's log switch, which holds until EnableLog is called.
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

const char* BoolText(bool value)
{
    return value ? "True" : "False";
}

}  // namespace

// Guards instances_, both the pointer and the map behind it.
std::mutex Orvanta::InstanceLock;
std::unique_ptr<std::map<std::string, std::unique_ptr<Orvanta>>> Orvanta::instances_;

Orvanta& Orvanta::Instance()
{
    return GetInstance(std::nullopt);
}

Orvanta& Orvanta::GetInstance(std::optional<std::string> instanceName)
{
    // An absent name and an empty one share the default key. The new instance still keeps the name
    // as it was passed, and later lookups under that key ignore their own argument's form.
    const std::string key =
        instanceName && !instanceName->empty() ? *instanceName : std::string(DefaultInstanceKey);
    // Held across both the search and the insertion, so two threads asking for a new name get the
    // same instance.
    std::lock_guard lock(InstanceLock);
    if (!instances_)
        instances_ = std::make_unique<std::map<std::string, std::unique_ptr<Orvanta>>>();
    auto found = instances_->find(key);
    if (found == instances_->end())
        found = instances_->emplace(key, std::make_unique<Orvanta>(std::move(instanceName))).first;
    // The map owns the instance through a unique_ptr, so the reference stays valid as more
    // instances are added, until ResetInstancesForTests.
    return *found->second;
}

// Destroys the instances, so references obtained earlier must not be used afterwards; the next
// GetInstance builds a new map.
void Orvanta::ResetInstancesForTests()
{
    std::lock_guard lock(InstanceLock);
    instances_.reset();
}

// The library name is set here, which makes it the first platform call of a new instance, ahead of
// Init.
Orvanta::Orvanta(std::optional<std::string> instanceName)
    : platform_(std::make_unique<OrvantaAndroid>()),
      instanceName_(std::move(instanceName)),
      logEnabled_(kDebugBuild)
{
    SetLibraryName(std::string(LibraryName));
}

// Callers build the message before this check, so switching logs off saves the output but not the
// string work, including any JSON in it.
void Orvanta::Log(std::string_view message) const
{
    if (logEnabled_)
        engine::Log::Info(message);
}

void Orvanta::EnableLog(bool value)
{
    // Logged under the old setting: switching off still leaves this line, while switching on from
    // off does not.
    Log(std::string(SdkName) + ": EnableLog " + BoolText(value));
    logEnabled_ = value;
    platform_->EnableLog(instanceName_, value);
}

void Orvanta::Init(const std::string& apiKey)
{
    Log(std::string(SdkName) + " Init. Package version: " + std::string(PackageVersion));
    const std::string nativeVersion = platform_->GetLibraryVersion(instanceName_);
    Log(std::string(SdkName) + " Native library version: " + nativeVersion);
    platform_->Init(instanceName_, apiKey);
}

void Orvanta::SendEvent(const std::string& evt)
{
    Log(std::string(SdkName) + " sendEvent " + evt);
    platform_->LogEvent(instanceName_, evt);
}

void Orvanta::SendEvent(const std::string& evt, const JsonObject* properties)
{
    // Null properties become an empty JSON object, so the platform receives valid JSON either way.
    const std::string json = properties ? Json::Serialize(*properties) : "{}";
    Log(std::string(SdkName) + " sendEvent " + evt + " with properties " + json);
    platform_->LogEvent(instanceName_, evt, json);
}

void Orvanta::SendEvent(const std::string& evt, const JsonObject* properties, bool outOfSession)
{
    const std::string json = properties ? Json::Serialize(*properties) : "{}";
    Log(std::string(SdkName) + " sendEvent " + evt + " with properties " + json + " and outOfSession " +
        BoolText(outOfSession));
    platform_->LogEvent(instanceName_, evt, json, outOfSession);
}

void Orvanta::SetAbProperties(const std::string& remoteServiceAbbreviation,
                              const std::map<std::string, std::string>& properties)
{
    // The groups are serialized as a string map, so their values reach the platform as JSON
    // strings.
    const std::string json = Json::Serialize(properties);
    Log(std::string(SdkName) + ": set ab properties for " + remoteServiceAbbreviation + " with properties " +
        json);
    platform_->SetAbProperties(instanceName_, remoteServiceAbbreviation, json);
}

void Orvanta::RemoveAbProperties()
{
    Log(std::string(SdkName) + ": Remove Ab Properties");
    platform_->ClearAbProperties(instanceName_);
}

void Orvanta::SetServer(const std::string& value)
{
    Log(std::string(SdkName) + ":  SetServer " + value);
    platform_->SetServer(instanceName_, value);
}

void Orvanta::SetMinTimeBetweenSessionsMillis(std::int64_t minTimeBetweenSessionsMillis)
{
    Log(std::string(SdkName) + ":  minTimeBetweenSessionsMillis " +
        std::to_string(minTimeBetweenSessionsMillis));
    platform_->SetMinTimeBetweenSessionsMillis(instanceName_, minTimeBetweenSessionsMillis);
}

void Orvanta::SetPrivacyRestrictionCoppa(bool value)
{
    // The choice is also kept in the instance, besides being passed to the platform.
    coppa_ = value;
    Log(std::string(SdkName) + (value ? ": COPPA enabled" : ": disableCoppaControl"));
    platform_->SetCoppaEnabled(instanceName_, value);
}

void Orvanta::SetAppsFlyerId(const std::string& appsFlyerId)
{
    Log(std::string(SdkName) + ": Set AppsFlyerId: " + appsFlyerId);
    platform_->SetAppsFlyerId(instanceName_, appsFlyerId);
}

void Orvanta::ForceSendEvents()
{
    platform_->ForceSendEvents(instanceName_);
}

void Orvanta::SetLibraryName(const std::string& libraryName)
{
    platform_->SetLibraryName(instanceName_, libraryName);
}

void Orvanta::SetTrackingOptions(const JsonObject& trackingOptions)
{
    // Unlike event properties, the options come by reference, so there is no null case to cover.
    const std::string json = Json::Serialize(trackingOptions);
    Log(std::string(SdkName) + " setting tracking options " + json);
    platform_->SetTrackingOptions(instanceName_, json);
}

}  // namespace tarvel::OrvantaSDK
