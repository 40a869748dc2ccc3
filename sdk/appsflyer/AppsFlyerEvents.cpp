/*
 * Relays the listener's callbacks to subscribers across the process and joins deep-link data with
 * conversion data. SetAppsFlyerListener connects the private On... handlers to one listener; each
 * handler logs, updates the shared Hub where needed and invokes the matching public event. A deep
 * link is only stored in the record, and it is the conversion answer, success or failure, that
 * runs CombinedDeepLinkStep and settles whether a combined report is given out. The two flags in
 * the Hub tell later registrations how that ended.
 */
#include "sdk/appsflyer/AppsFlyerEvents.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "sdk/appsflyer/AppsFlyerText.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// State shared by the static methods. The two flags start false, which means that no conversion
// answer has been handled yet and callbacks for the combined record may still wait.
struct Hub
{
    ConcurrentEvent<> sdkInitCalled;
    ConcurrentEvent<> sdkStartCalled;
    ConcurrentEvent<const std::string&> inviteLinkGenerated;
    ConcurrentEvent<const std::string&> inviteLinkGeneratedFailure;
    ConcurrentEvent<const std::string&> crossPromoLinkGenerated;
    ConcurrentEvent<const std::string&> conversionDataFail;
    ConcurrentEvent<const JsonObject&> conversionDataSuccess;
    ConcurrentEvent<const vendors::DeepLinkEventArgs&> deepLinkReceived;
    ConcurrentEvent<const AppsFlyerEvents::CombinedReport&> combinedDeepLinkReady;

    // Not owned. It serves to tell that a listener has been set; the events are reached through
    // the subscriptions made at that moment.
    IAppsFlyerListener* appsFlyerListener = nullptr;
    // Shared because callbacks receive this pointer and may keep it. Reset puts a new record in
    // its place rather than emptying the one they hold.
    std::shared_ptr<CombinedDeepLinkData> combinedDeepLinkData = std::make_shared<CombinedDeepLinkData>();
    bool isCombinedDeepLinkReady = false;
    bool isDeepLinkNotReceived = false;
};

// Built on first use, so it works even when called while other static objects are being
// initialised, and the language makes that first construction thread-safe.
Hub& Get()
{
    // Never destroyed: subscribers that outlive static destruction at exit still unsubscribe safely.
    static Hub* hub = new Hub;
    return *hub;
}

bool IsBlank(std::string_view text)
{
    // An empty text counts as blank, since all_of is true on an empty range. The cast matters
    // because isspace is undefined for negative char values, which UTF-8 bytes can be.
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string Tagged(std::string_view text)
{
    return std::string(AppsFlyerEvents::LogTag) + ": " + std::string(text);
}

}  // namespace

// This accessor and those below return the Hub's own event by reference, so what a caller adds is
// what the handlers here invoke.
ConcurrentEvent<>& AppsFlyerEvents::SdkInitCalled()
{
    return Get().sdkInitCalled;
}
ConcurrentEvent<>& AppsFlyerEvents::SdkStartCalled()
{
    return Get().sdkStartCalled;
}
ConcurrentEvent<const std::string&>& AppsFlyerEvents::InviteLinkGenerated()
{
    return Get().inviteLinkGenerated;
}
ConcurrentEvent<const std::string&>& AppsFlyerEvents::InviteLinkGeneratedFailure()
{
    return Get().inviteLinkGeneratedFailure;
}
ConcurrentEvent<const std::string&>& AppsFlyerEvents::CrossPromoLinkGenerated()
{
    return Get().crossPromoLinkGenerated;
}
ConcurrentEvent<const std::string&>& AppsFlyerEvents::ConversionDataFail()
{
    return Get().conversionDataFail;
}
ConcurrentEvent<const JsonObject&>& AppsFlyerEvents::ConversionDataSuccess()
{
    return Get().conversionDataSuccess;
}
ConcurrentEvent<const vendors::DeepLinkEventArgs&>& AppsFlyerEvents::DeepLinkReceived()
{
    return Get().deepLinkReceived;
}
ConcurrentEvent<const AppsFlyerEvents::CombinedReport&>& AppsFlyerEvents::CombinedDeepLinkReady()
{
    return Get().combinedDeepLinkReady;
}

void AppsFlyerEvents::Reset()
{
    Hub& hub = Get();
    hub.sdkInitCalled.Clear();
    hub.sdkStartCalled.Clear();
    hub.inviteLinkGenerated.Clear();
    hub.inviteLinkGeneratedFailure.Clear();
    hub.crossPromoLinkGenerated.Clear();
    hub.conversionDataFail.Clear();
    hub.conversionDataSuccess.Clear();
    hub.deepLinkReceived.Clear();
    hub.combinedDeepLinkReady.Clear();
    hub.appsFlyerListener = nullptr;
    hub.combinedDeepLinkData = std::make_shared<CombinedDeepLinkData>();
    hub.isCombinedDeepLinkReady = false;
    hub.isDeepLinkNotReceived = false;
}

void AppsFlyerEvents::SetAppsFlyerListener(IAppsFlyerListener* listener)
{
    Hub& hub = Get();
    if (!listener)
    {
        Tarvel::Logger().LogError(Tagged("AppsFlyerListener cannot be null"));
        return;
    }
    // The first listener wins. Connecting a second one would send the callbacks of both through
    // the same events.
    if (hub.appsFlyerListener)
    {
        Tarvel::Logger().LogWarning(Tagged("AppsFlyerListener is already set. Setting ignored"));
        return;
    }
    hub.appsFlyerListener = listener;
    listener->InviteLinkGenerated().Add(&OnInviteLinkGenerated);
    listener->InviteLinkGeneratedFailure().Add(&OnInviteLinkGeneratedFailure);
    listener->ConversionDataSuccess().Add(&OnConversionDataSuccess);
    listener->ConversionDataFail().Add(&OnConversionDataFail);
    listener->CrossPromoLinkGenerated().Add(&OnCrossPromoLinkGenerated);
    listener->DeepLinkReceived().Add(&OnDeepLinkReceived);
}

void AppsFlyerEvents::RaiseSdkInitCalled()
{
    Get().sdkInitCalled.Invoke();
    // Cleared after the call, so a second raise reaches only handlers added since the first one.
    Get().sdkInitCalled.Clear();
}

void AppsFlyerEvents::RaiseSdkStartCalled()
{
    Get().sdkStartCalled.Invoke();
    Get().sdkStartCalled.Clear();
}

void AppsFlyerEvents::OnInviteLinkGenerated(const std::string& link)
{
    // A blank link is logged as a warning and never reaches the subscribers.
    if (IsBlank(link))
    {
        Tarvel::Logger().LogWarning(Tagged("Empty Invite link generated: " + link));
        return;
    }
    Tarvel::Logger().LogInfo(Tagged("Invite link generated: " + link));
    Get().inviteLinkGenerated.Invoke(link);
}

void AppsFlyerEvents::OnInviteLinkGeneratedFailure(const std::string& error)
{
    Tarvel::Logger().LogInfo(Tagged("Invite link generation failed: " + error));
    Get().inviteLinkGeneratedFailure.Invoke(error);
}

void AppsFlyerEvents::OnCrossPromoLinkGenerated(const std::string& link)
{
    if (IsBlank(link))
    {
        Tarvel::Logger().LogWarning(Tagged("Empty CrossPromo link generated: " + link));
        return;
    }
    Tarvel::Logger().LogInfo(Tagged("CrossPromo link generated: " + link));
    Get().crossPromoLinkGenerated.Invoke(link);
}

void AppsFlyerEvents::OnDeepLinkReceived(const vendors::DeepLinkEventArgs& args)
{
    Hub& hub = Get();
    // The record is given the arguments whatever their status, and before subscribers run. No
    // combining happens here; that waits for a conversion answer.
    hub.combinedDeepLinkData->SetDeepLink(args);
    switch (args.status)
    {
        case vendors::DeepLinkStatus::FOUND:
            Tarvel::Logger().LogInfo(Tagged("Deep link received"));
            break;
        case vendors::DeepLinkStatus::NOT_FOUND:
            Tarvel::Logger().LogInfo(Tagged("Deep link not found"));
            break;
        default:
            Tarvel::Logger().LogInfo(Tagged("Deep link error"));
            break;
    }
    hub.deepLinkReceived.Invoke(args);
}

void AppsFlyerEvents::OnConversionDataSuccess(const std::string& json)
{
    Hub& hub = Get();
    // Parsing is skipped when nobody listens for conversion data or the text is blank. This return
    // also leaves the combined step unrun, so callbacks waiting for the record keep waiting.
    if (hub.conversionDataSuccess.Empty() || IsBlank(json))
        return;
    try
    {
        JsonObject data = AppsFlyerText::ParseObject(json);
        if (!data.Empty())
        {
            Tarvel::Logger().LogInfo(Tagged("ConversionDataSuccess"));
            // Stored before the subscribers run and before the step below computes the combined
            // values from it.
            hub.combinedDeepLinkData->SetConversion(data);
            hub.conversionDataSuccess.Invoke(data);
        }
    }
    catch (const std::exception& error)
    {
        // The advertising ids stay out of the log.
        Tarvel::Logger().LogError(Tagged("Error while parsing ConversionData! ConversionData: " +
                                         AppsFlyerText::WithoutAdvertisingIds(json) +
                                         "; Exception: " + error.what()));
    }
    // Reached after a parsing error or an empty object too: such an answer still ends the wait,
    // and the record then lacks this answer's conversion data.
    CombinedDeepLinkStep();
}

void AppsFlyerEvents::OnConversionDataFail(const std::string& error)
{
    Tarvel::Logger().LogInfo(Tagged("Conversion data error: " + error));
    Get().conversionDataFail.Invoke(error);
    // A failure is also an answer, so a deep link that is already stored gets reported without
    // waiting for a success.
    CombinedDeepLinkStep();
}

// Settles the combined record on a conversion answer. Deep link first, then answer: the record
// becomes ready and the waiting callbacks get it. Answer first: isDeepLinkNotReceived turns true,
// the waiting callbacks are dropped and new ones are refused.
void AppsFlyerEvents::CombinedDeepLinkStep()
{
    Hub& hub = Get();
    const bool hasDeepLink = hub.combinedDeepLinkData->DeepLink().has_value();
    hub.isDeepLinkNotReceived = !hasDeepLink;
    if (hasDeepLink && !hub.isCombinedDeepLinkReady)
    {
        // Set before Invoke, so a callback that registers another one during the call has it
        // served at once instead of added to an event about to be cleared. It also keeps later
        // answers from reporting again.
        hub.isCombinedDeepLinkReady = true;
        hub.combinedDeepLinkData->ComputeCombined();
        hub.combinedDeepLinkReady.Invoke(hub.combinedDeepLinkData);
    }
    hub.combinedDeepLinkReady.Clear();
}

// Three outcomes: a ready record is passed on at once, on the caller's own stack; before any
// answer the callback is queued; after an answer that found no deep link it is discarded without a
// call.
void AppsFlyerEvents::RegisterCombinedDeepLinkDataCallback(
    std::function<void(const CombinedReport&)> callback)
{
    Hub& hub = Get();
    if (hub.isCombinedDeepLinkReady)
        callback(hub.combinedDeepLinkData);
    else if (!hub.isDeepLinkNotReceived)
        hub.combinedDeepLinkReady.Add(std::move(callback));
}

}  // namespace tarvel
