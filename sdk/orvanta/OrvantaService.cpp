/*
 * Passes the SDK's analytics calls on to the client's default instance and reports start-up as one
 * success or failure status. Dependencies have to be resolved before Initialize, which needs the
 * settings record for the server name and the API key. Events arrive through SendEventToService,
 * which hands them to the client, logs them and flushes on request. The two id setters share
 * ReportId, which compares a stored hash to decide whether an event is due and which one.
 */
#include "sdk/orvanta/OrvantaService.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "sdk/analytics/core/AnalyticsFilter.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/settings/LoggingSettings.h"
#include "sdk/core/settings/OrvantaSettings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/SaveUtility.h"
#include "sdk/orvanta/OrvantaConstants.h"
#include "sdk/orvanta_client/Orvanta.h"

namespace tarvel
{

namespace
{
// Empty text counts as blank too, because all_of is true for an empty range. The cast matters:
// isspace is undefined for negative values, which a plain char can hold for non-ASCII bytes.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

std::shared_ptr<const IEventFilter> OrvantaService::EventFilter() const
{
    return AnalyticsFilter::OrvantaFilter();
}

std::string OrvantaService::ServiceName() const
{
    return std::string(OrvantaConstants::ServiceName);
}

OrvantaSDK::Orvanta& OrvantaService::Client() const
{
    return OrvantaSDK::Orvanta::Instance();
}

// Either record may come back null. Initialize treats missing Orvanta settings as a failed start,
// and missing logging settings as logging switched off.
void OrvantaService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    settings_ = serviceLocator.Resolve<OrvantaSettings>();
    loggingSettings_ = serviceLocator.Resolve<LoggingSettings>();
}

void OrvantaService::Initialize(bool isTrackingEnabled)
{
    AbstractAnalyticsService::Initialize(isTrackingEnabled);
    Tarvel::Logger().LogInfo("Initialize Orvanta");
    // A failing native library must not stall the services initializer: it reports a failure instead.
    try
    {
        // Thrown inside the try block so that a missing record takes the same path as a client
        // error: logged, then reported as Failed.
        if (!settings_)
            throw std::runtime_error("no OrvantaSettings record");
        OrvantaSDK::Orvanta& client = Client();
        // Server, logging and COPPA choice are set before Init, so the client starts with them in
        // place.
        client.SetServer(settings_->PlatformServerName());
        client.EnableLog(loggingSettings_ && loggingSettings_->IsExternalSdkInfoLogEnabled());
        client.SetPrivacyRestrictionCoppa(false);
        client.Init(settings_->PlatformApiKey());
    }
    catch (const std::exception& error)
    {
        Tarvel::Logger().LogError(std::string("Orvanta: start-up failed: ") + error.what());
        InvokeOnServiceInitialized(InitializationStatus::Failed);
        // Without this return, Success would be reported right after Failed.
        return;
    }
    // Outside the try block, so an exception thrown by a listener is not turned into a second,
    // failed status.
    InvokeOnServiceInitialized(InitializationStatus::Success);
}

void OrvantaService::SendEventToService(std::string_view name, const JsonObject* properties, bool force)
{
    // Null properties go to the client as they are, and it writes them as "{}"; the log line gets
    // an empty object instead.
    Client().SendEvent(std::string(name), properties);
    Tarvel::Logger().LogEvent(ServiceName(), name, properties ? *properties : JsonObject());
    // Flushes after the event has been handed over, so the flush can include it.
    if (force)
        ForceSendEvents();
}

void OrvantaService::ForceSendEvents()
{
    Client().ForceSendEvents();
    Tarvel::Logger().LogInfo(ServiceName() + ": Force Send Events");
}

void OrvantaService::SetAbProperties(std::string_view evt,
                                     const std::map<std::string, std::string>& properties)
{
    Client().SetAbProperties(std::string(evt), properties);
}

void OrvantaService::RemoveAbProperties()
{
    Client().RemoveAbProperties();
}

void OrvantaService::SetMinTimeBetweenSessionsMillis(std::int64_t millis)
{
    Client().SetMinTimeBetweenSessionsMillis(millis);
}

void OrvantaService::SetAppsFlyerId(std::string_view userId)
{
    // Checked first, so a blank id leaves the stored hash untouched and cannot look like a change
    // later.
    if (IsBlank(userId))
    {
        Tarvel::Logger().LogWarning("Orvanta: blank AppsFlyer id is not reported");
        return;
    }
    // The client is given the id on each non-blank call, even an unchanged one; the hash check in
    // ReportId limits the event alone.
    Client().SetAppsFlyerId(std::string(userId));
    ReportId(userId, OrvantaConstants::SaveKeys::AFUserId, OrvantaConstants::EventName::AppsFlyerId,
             OrvantaConstants::EventName::AppsFlyerIdChanged, OrvantaConstants::ParameterName::AppsFlayerId);
}

void OrvantaService::SetFirebaseId(std::string_view userId)
{
    if (IsBlank(userId))
    {
        Tarvel::Logger().LogWarning("Orvanta: blank Firebase app instance id is not reported");
        return;
    }
    ReportId(userId, OrvantaConstants::SaveKeys::FbsUserId,
             OrvantaConstants::EventName::FirebaseAppInstanceId,
             OrvantaConstants::EventName::FirebaseAppInstanceIdChanged,
             OrvantaConstants::ParameterName::FirebaseAppInstanceId);
}

// With nothing stored, id "a1" sends firstEvent and saves its hash. "a1" again matches and returns
// without sending. "b2" then differs, so changedEvent goes out and its hash replaces the old one.
void OrvantaService::ReportId(std::string_view id, std::string_view key, std::string_view firstEvent,
                              std::string_view changedEvent, std::string_view parameter)
{
    std::string_view event = firstEvent;
    if (SaveUtility::HashExists(key))
    {
        if (SaveUtility::GetHash(key) == SaveUtility::ComputeHash(id))
            return;
        event = changedEvent;
    }
    const JsonObject properties{{std::string(parameter), JsonValue(id)}};
    // Sent before the hash is saved, so a run that ends between the two steps repeats the report
    // next time rather than losing it. The true asks for an immediate flush.
    SendEvent(event, &properties, true);
    // Stored even when the filter blocked the event, so a blocked report is not retried for the same id.
    SaveUtility::SaveHash(key, id);
}

}  // namespace tarvel
