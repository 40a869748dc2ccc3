/*
 * Brings Firebase up in stages and then forwards events to it. ResolveDependencies chooses the SDK
 * object and must run first. Initialize reads the stored consent, arms a timer and starts the
 * dependency check, whose answer arrives in OnDependencies; from there the result is queued to the
 * main thread. The consent flag read at the start is kept, and later decides how a failed request
 * for the instance id is treated. Events take a separate path, through ToParameters, which maps
 * JSON values to what the SDK accepts.
 */
#include "sdk/firebase/FirebaseAnalyticsService.h"

#include "engine/base/NumberText.h"
#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/device/AppUtility.h"
#include "sdk/core/device/MainThreadDispatcher.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "sdk/firebase/FirebaseConstants.h"
#include "sdk/firebase/TcfConsentString.h"
#include "vendors/firebase/FirebaseSdkStandIn.h"

namespace tarvel
{

// A function-local static gives one event for the whole process, built on first use, so
// subscribers can attach before any service object exists.
engine::Event<>& FirebaseAnalyticsService::OnFirebaseDependenciesReady()
{
    static engine::Event<> event;
    return event;
}

std::shared_ptr<const IEventFilter> FirebaseAnalyticsService::EventFilter() const
{
    return AnalyticsFilter::FirebaseAnalyticsFilter();
}

std::string FirebaseAnalyticsService::ServiceName() const
{
    return FirebaseConstants::ServiceName;
}

void FirebaseAnalyticsService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    loggingSettings_ = Tarvel::ServiceLocator().Resolve<LoggingSettings>();
    sdk_ = serviceLocator.Resolve<vendors::IFirebaseSdk>();
    // A locally created SDK fills in when none is bound, so the later methods can use sdk_ without
    // a null check.
    if (!sdk_)
        sdk_ = std::make_shared<vendors::FirebaseSdkStandIn>();
}

// The checks run from cheap to costly, and the string is decoded only when the law applies and a
// string is stored. Only a decoded string that lacks purpose 1 gives false.
bool FirebaseAnalyticsService::GetIsStoreAndAccessDeviceInfoAllowed()
{
    const AppUtility appUtility;
    if (appUtility.GetCachedIntValue("IABTCF_gdprApplies") == 0)
        return true;
    const std::string tcString = appUtility.GetCachedStringValue("IABTCF_TCString");
    if (tcString.empty())
        return true;
    try
    {
        return TcfConsentString::Decode(tcString).HasPurposeConsent(1);
    }
    catch (const std::exception& error)
    {
        // The string itself stays out of the log: it identifies the user's choices.
        Tarvel::Logger().LogError(std::string("Failed to parse tcf string: ") + error.what());
        return true;
    }
}

void FirebaseAnalyticsService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize Firebase");
    // Read once per Initialize, so a consent change made afterwards is not seen by
    // GetAnalyticsInstanceIdAsync until the next call.
    isStoreAndAccessDeviceInfoAllowed_ = GetIsStoreAndAccessDeviceInfoAllowed();
    // The timer has to be running before the check starts, since the answer could come during that
    // call.
    timeout_.Arm(
        [this]
        {
            Tarvel::Logger().LogError("Firebase did not answer its dependency check in time");
            InvokeOnServiceInitialized(InitializationStatus::Failed);
        });
    sdk_->CheckAndFixDependenciesAsync([this](vendors::FirebaseDependencyStatus status)
                                       { OnDependencies(status); });
}

void FirebaseAnalyticsService::OnDependencies(vendors::FirebaseDependencyStatus status)
{
    // A late answer is logged and then handled like a timely one.
    if (!timeout_.Answer())
        Tarvel::Logger().LogWarning("Firebase answered its dependency check after the time-out");
    if (status != vendors::FirebaseDependencyStatus::Available)
    {
        const std::string name = vendors::FirebaseDependencyStatusName(status);
        // The name is captured by value because the lambda runs later, after this method's locals
        // are gone. Queuing it keeps the failure report on the main thread.
        MainThreadDispatcher::Enqueue(
            [this, name]
            {
                Tarvel::Logger().LogError("Could not resolve all Firebase dependencies: " + name);
                InvokeOnServiceInitialized(InitializationStatus::Failed);
            });
        return;
    }
    sdk_->DefaultInstance();
    // Missing logging settings count as None, which lands in the default branch and leaves the
    // SDK's own log level untouched.
    const LogLevel level = loggingSettings_ ? loggingSettings_->CurrentLogLevel() : LogLevel::None;
    switch (level)
    {
        case LogLevel::Error:
            sdk_->SetLogLevel(vendors::FirebaseLogLevel::Error);
            break;
        case LogLevel::Warning:
            sdk_->SetLogLevel(vendors::FirebaseLogLevel::Warning);
            break;
        case LogLevel::Info:
            sdk_->SetLogLevel(vendors::FirebaseLogLevel::Debug);
            break;
        default:
            Tarvel::Logger().LogError("Unsupported LogLevel");
            break;
    }
    // Both calls share one queued task so that their order is fixed: listeners of the ready event
    // run before anyone is told of Success.
    MainThreadDispatcher::Enqueue(
        [this]
        {
            OnFirebaseDependenciesReady().Invoke();
            InvokeOnServiceInitialized(InitializationStatus::Success);
        });
}

// On success the callback gets the id. When the request fails and consent forbids device storage,
// it gets an empty string, so callers must treat an empty id as "none available". An empty
// callback is accepted and skipped.
void FirebaseAnalyticsService::GetAnalyticsInstanceIdAsync(std::function<void(const std::string&)> callback)
{
    sdk_->GetAnalyticsInstanceIdAsync(
        [this, callback = std::move(callback)](bool ok, const std::string& id, const std::string& error)
        {
            if (ok)
            {
                if (callback)
                    callback(id);
                return;
            }
            const std::string message =
                std::string("Failed to get analytics instance id. ") +
                "Store and access info allowed: " + (isStoreAndAccessDeviceInfoAllowed_ ? "True" : "False");
            // With storage allowed a failure is unexpected and logged as an error, with the SDK's
            // own text if it gave one; without consent it is an expected outcome and only a
            // warning.
            if (isStoreAndAccessDeviceInfoAllowed_)
            {
                Tarvel::Logger().LogError(message);
                if (!error.empty())
                    Tarvel::Logger().LogError(error);
                return;
            }
            Tarvel::Logger().LogWarning(message);
            if (callback)
                callback(std::string());
        });
}

// Yields one parameter per property, in iteration order. Int, Long and Double stay numeric;
// everything else travels as text, so {"level": 3, "won": true} becomes the integer 3 and the
// string "true".
std::vector<vendors::FirebaseParameter> FirebaseAnalyticsService::ToParameters(const JsonObject& properties)
{
    std::vector<vendors::FirebaseParameter> parameters;
    parameters.reserve(properties.Count());
    for (const auto& [key, value] : properties)
    {
        // The value starts as an empty string, which is what a Null property sends; its key is not
        // dropped.
        vendors::FirebaseParameter parameter{key, std::string()};
        switch (value.GetType())
        {
            case JsonValue::Type::Null:
                break;
            case JsonValue::Type::Int:
                parameter.value = static_cast<std::int64_t>(value.AsInt());
                break;
            case JsonValue::Type::Long:
                parameter.value = static_cast<std::int64_t>(value.AsLong());
                break;
            case JsonValue::Type::Double:
                parameter.value = value.AsDouble();
                break;
            case JsonValue::Type::Bool:
                parameter.value = std::string(value.AsBool() ? "true" : "false");
                break;
            // A float is sent as short text because widening it to double would expose rounding
            // digits: 0.1f would become 0.10000000149011612.
            case JsonValue::Type::Float:
            {
                std::string text;
                engine::NumberText::AppendShortest(text, value.AsFloat());
                parameter.value = std::move(text);
                break;
            }
            case JsonValue::Type::String:
                parameter.value = value.AsString();
                break;
            // The remaining types, such as arrays and objects, are flattened to their JSON text.
            default:
                parameter.value = JsonUtility::Serialize(value);
                break;
        }
        parameters.push_back(std::move(parameter));
    }
    return parameters;
}

void FirebaseAnalyticsService::SendEventToService(std::string_view name, const JsonObject* properties,
                                                  bool /*force*/)
{
    const std::string eventName(name);
    // Null and empty properties are treated alike and use the SDK call that takes no parameters.
    if (!properties || properties->Empty())
    {
        sdk_->LogEvent(eventName);
        Tarvel::Logger().LogEvent(ServiceName(), eventName, std::string_view());
        return;
    }
    sdk_->LogEvent(eventName, ToParameters(*properties));
    // The log receives the original JSON properties, not the converted parameters, so a Null shows
    // there in its JSON form.
    Tarvel::Logger().LogEvent(ServiceName(), eventName, *properties);
}

}  // namespace tarvel
