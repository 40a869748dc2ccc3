/*
 * Imitates the attribution SDK: calls coming in are written to the call log, and many also to the
 * event journal, while the Fire methods play the SDK's answers back to the game. The init
 * callbacks, the purchase callbacks, the id and the deep-link handlers share one mutex, which is
 * held just long enough to read or change them and is released before outside code runs. Callbacks
 * are raw pointers that the caller keeps alive. Answers reach only what was registered beforehand,
 * so initSDK and AddDeepLinkHandler belong before startSDK when its automatic answers are wanted.
 */
#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

#include <vector>

#include "vendors/EventJournal.h"

namespace vendors
{

namespace
{

constexpr std::string_view kVendor = "AppsFlyer";

// Builds the journal form of the pairs. A repeated key keeps its first position but takes the last
// value, and an empty list becomes {} instead of null.
nlohmann::ordered_json Object(const AppsFlyerTextMap& values)
{
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    return object;
}

// Builds the call log form, which keeps order and repeated keys: a=1 then b=2 reads "{a: 1, b:
// 2}", and an empty list reads "{}".
std::string Text(const AppsFlyerTextMap& values)
{
    std::string text = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
        text += (i ? ", " : "") + values[i].first + ": " + values[i].second;
    return text + "}";
}

// Keeps "unset" apart from "false", so a test can tell a consent answer that was left out from a
// refusal.
std::string Optional(const std::optional<bool>& value)
{
    return value ? (*value ? "true" : "false") : "unset";
}

const char* StatusName(DeepLinkStatus status)
{
    switch (status)
    {
        case DeepLinkStatus::FOUND:
            return "FOUND";
        case DeepLinkStatus::NOT_FOUND:
            return "NOT_FOUND";
        case DeepLinkStatus::ERROR:
            return "ERROR";
    }
    // Reached only by a value outside the enumerators, for example one cast from an integer.
    return "ERROR";
}

}  // namespace

void AppsFlyerSdkStandIn::SetAppsFlyerId(std::string id)
{
    std::lock_guard lock(mutex_);
    id_ = std::move(id);
}

void AppsFlyerSdkStandIn::setIsDebug(bool isDebug)
{
    calls.Record(std::string("setIsDebug ") + (isDebug ? "true" : "false"));
}

void AppsFlyerSdkStandIn::initSDK(const std::string&, const std::string& appId,
                                  IAppsFlyerCallbacks* callbacks)
{
    {
        std::lock_guard lock(mutex_);
        callbacks_ = callbacks;
    }
    // The developer key parameter is left unnamed and masked here, so a log line still shows that
    // a key argument exists.
    calls.Record("initSDK *** " + appId + (callbacks ? " with callbacks" : " without callbacks"));
    EventJournal::Append(kVendor, "initSDK");
}

void AppsFlyerSdkStandIn::startSDK()
{
    calls.Record("startSDK");
    EventJournal::Append(kVendor, "startSDK");
    // The conversion answer goes out before the deep link, both on the calling thread, so their
    // callbacks have returned by the time startSDK does.
    if (conversionOnStart)
        FireConversionSuccess(*conversionOnStart);
    if (deepLinkOnStart)
        FireDeepLink(*deepLinkOnStart);
}

void AppsFlyerSdkStandIn::sendEvent(const std::string& name, const AppsFlyerTextMap& values)
{
    calls.Record("sendEvent " + name + " " + Text(values));
    EventJournal::Append(kVendor, "sendEvent", {{"name", name}, {"params", Object(values)}});
}

std::string AppsFlyerSdkStandIn::getAppsFlyerId()
{
    calls.Record("getAppsFlyerId");
    std::lock_guard lock(mutex_);
    return id_;
}

void AppsFlyerSdkStandIn::enableTCFDataCollection(bool enabled)
{
    calls.Record(std::string("enableTCFDataCollection ") + (enabled ? "true" : "false"));
}

void AppsFlyerSdkStandIn::setConsentData(const AppsFlyerConsent& consent)
{
    calls.Record("setConsentData " + Optional(consent.isUserSubjectToGDPR) + " " +
                 Optional(consent.hasConsentForDataUsage) + " " +
                 Optional(consent.hasConsentForAdsPersonalization) + " " +
                 Optional(consent.hasConsentForAdStorage));
}

void AppsFlyerSdkStandIn::logAdRevenue(const AFAdRevenueData& data)
{
    // std::to_string prints six decimals, so revenue of 0.01234567 is logged as "0.012346"; the
    // journal receives the double itself.
    calls.Record("logAdRevenue " + data.monetizationNetwork + " " + std::to_string(data.mediationNetwork) +
                 " " + data.currencyIso4217Code + " " + std::to_string(data.eventRevenue));
    EventJournal::Append(kVendor, "logAdRevenue",
                         {{"network", data.monetizationNetwork},
                          {"mediation", data.mediationNetwork},
                          {"currency", data.currencyIso4217Code},
                          {"revenue", data.eventRevenue}});
}

void AppsFlyerSdkStandIn::validateAndSendInAppPurchase(const std::string&, const std::string&,
                                                       const std::string& purchaseData,
                                                       const std::string& price, const std::string& currency,
                                                       IAppsFlyerCallbacks* callbacks)
{
    {
        std::lock_guard lock(mutex_);
        // Kept apart from the init callbacks so that a purchase can answer to its own object. Each
        // call replaces the previous one, and null brings back the fallback in
        // FireReceiptValidation.
        purchaseCallbacks_ = callbacks;
    }
    // The public key and signature share one mask. The purchase data appears here but is left out
    // of the journal entry.
    calls.Record("validateAndSendInAppPurchase *** " + purchaseData + " " + price + " " + currency);
    EventJournal::Append(kVendor, "validateAndSendInAppPurchase", {{"price", price}, {"currency", currency}});
}

void AppsFlyerSdkStandIn::recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                                       const AppsFlyerTextMap& parameters)
{
    calls.Record("recordCrossPromoteImpression " + appId + " " + campaign + " " + Text(parameters));
    EventJournal::Append(kVendor, "recordCrossPromoteImpression",
                         {{"app_id", appId}, {"campaign", campaign}, {"params", Object(parameters)}});
}

void AppsFlyerSdkStandIn::attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                                const AppsFlyerTextMap& parameters,
                                                IAppsFlyerCallbacks* callbacks)
{
    // This callback object is only noted as present or absent; FireStoreLink answers through the
    // one given to initSDK.
    calls.Record("attributeAndOpenStore " + appId + " " + campaign + " " + Text(parameters) +
                 (callbacks ? " with callbacks" : " without callbacks"));
    EventJournal::Append(kVendor, "attributeAndOpenStore",
                         {{"app_id", appId}, {"campaign", campaign}, {"params", Object(parameters)}});
}

std::uint64_t AppsFlyerSdkStandIn::AddDeepLinkHandler(DeepLinkHandler handler)
{
    std::lock_guard lock(mutex_);
    // The counter is raised before use, so the first id is 1 and 0 can serve callers as "no
    // handler". Removal does not lower it, so a removed id is not handed out again.
    deepLinkHandlers_.emplace(++nextHandler_, std::move(handler));
    return nextHandler_;
}

void AppsFlyerSdkStandIn::RemoveDeepLinkHandler(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
    // An unknown or already removed id changes nothing.
    deepLinkHandlers_.erase(id);
}

std::size_t AppsFlyerSdkStandIn::DeepLinkHandlerCount() const
{
    std::lock_guard lock(mutex_);
    return deepLinkHandlers_.size();
}

void AppsFlyerSdkStandIn::FireConversionSuccess(const std::string& json)
{
    IAppsFlyerCallbacks* callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = callbacks_;
    }
    if (callbacks)
        callbacks->onConversionDataSuccess(json);
}

void AppsFlyerSdkStandIn::FireConversionFail(const std::string& error)
{
    IAppsFlyerCallbacks* callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = callbacks_;
    }
    if (callbacks)
        callbacks->onConversionDataFail(error);
}

void AppsFlyerSdkStandIn::FireDeepLink(const DeepLinkEventArgs& args)
{
    // Handlers are copied under the lock and called after it, in order of registration, because
    // the map is sorted by rising id. A handler may therefore add or remove handlers while it
    // runs; such changes take effect from the next deep link, and one removed midway is still
    // called this time.
    std::vector<DeepLinkHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, handler] : deepLinkHandlers_)
            handlers.push_back(handler);
    }
    EventJournal::Append(kVendor, "deepLink", {{"status", StatusName(args.status)}});
    for (const DeepLinkHandler& handler : handlers)
        handler(args);
}

void AppsFlyerSdkStandIn::FireInviteLink(const std::string& link, bool success)
{
    IAppsFlyerCallbacks* callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = callbacks_;
    }
    if (!callbacks)
        return;
    // On failure the link argument carries the error text.
    if (success)
        callbacks->onInviteLinkGenerated(link);
    else
        callbacks->onInviteLinkGeneratedFailure(link);
}

void AppsFlyerSdkStandIn::FireStoreLink(const std::string& link)
{
    IAppsFlyerCallbacks* callbacks;
    {
        std::lock_guard lock(mutex_);
        callbacks = callbacks_;
    }
    if (callbacks)
        callbacks->onOpenStoreLinkGenerated(link);
}

void AppsFlyerSdkStandIn::FireReceiptValidation(const std::string& text, bool success)
{
    IAppsFlyerCallbacks* callbacks;
    {
        std::lock_guard lock(mutex_);
        // The object from the latest purchase validation wins; without one, the init callbacks
        // receive the answer.
        callbacks = purchaseCallbacks_ ? purchaseCallbacks_ : callbacks_;
    }
    if (!callbacks)
        return;
    if (success)
        callbacks->didFinishValidateReceipt(text);
    else
        callbacks->didFinishValidateReceiptWithError(text);
}

}  // namespace vendors
