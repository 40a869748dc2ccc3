#include "vendors/appsflyer/AppsFlyerSdkStandIn.h"

#include <vector>

#include "vendors/EventLogFile.h"

namespace vendors
{

namespace
{

std::string Quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text)
    {
        if (c == '"' || c == '\\')
            out += '\\';
        out += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return out + '"';
}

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
    calls.Record("initSDK *** " + appId + (callbacks ? " with callbacks" : " without callbacks"));
    EventLogFile::Append("AppsFlyer", "initSDK");
}

void AppsFlyerSdkStandIn::startSDK()
{
    calls.Record("startSDK");
    EventLogFile::Append("AppsFlyer", "startSDK");
    if (conversionOnStart)
        FireConversionSuccess(*conversionOnStart);
    if (deepLinkOnStart)
        FireDeepLink(*deepLinkOnStart);
}

void AppsFlyerSdkStandIn::sendEvent(const std::string& name, const AppsFlyerTextMap& values)
{
    std::string text = "sendEvent " + name + " {";
    std::string params = "{";
    for (std::size_t i = 0; i < values.size(); ++i)
    {
        text += (i ? ", " : "") + values[i].first + ": " + values[i].second;
        params += (i ? "," : "") + Quoted(values[i].first) + ":" + Quoted(values[i].second);
    }
    calls.Record(text + "}");
    EventLogFile::Append("AppsFlyer", "sendEvent",
                         "{\"name\":" + Quoted(name) + ",\"params\":" + params + "}}");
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
    calls.Record("logAdRevenue " + data.monetizationNetwork + " " + std::to_string(data.mediationNetwork) +
                 " " + data.currencyIso4217Code + " " + std::to_string(data.eventRevenue));
    EventLogFile::Append("AppsFlyer", "logAdRevenue");
}

void AppsFlyerSdkStandIn::validateAndSendInAppPurchase(const std::string&, const std::string&,
                                                       const std::string& purchaseData,
                                                       const std::string& price, const std::string& currency,
                                                       IAppsFlyerCallbacks* callbacks)
{
    {
        std::lock_guard lock(mutex_);
        purchaseCallbacks_ = callbacks;
    }
    calls.Record("validateAndSendInAppPurchase *** " + purchaseData + " " + price + " " + currency);
    EventLogFile::Append("AppsFlyer", "validateAndSendInAppPurchase");
}

std::uint64_t AppsFlyerSdkStandIn::AddDeepLinkHandler(DeepLinkHandler handler)
{
    std::lock_guard lock(mutex_);
    deepLinkHandlers_.emplace(++nextHandler_, std::move(handler));
    return nextHandler_;
}

void AppsFlyerSdkStandIn::RemoveDeepLinkHandler(std::uint64_t id)
{
    std::lock_guard lock(mutex_);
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
    std::vector<DeepLinkHandler> handlers;
    {
        std::lock_guard lock(mutex_);
        for (const auto& [id, handler] : deepLinkHandlers_)
            handlers.push_back(handler);
    }
    EventLogFile::Append("AppsFlyer", "deepLink",
                         std::string("{\"status\":\"") + StatusName(args.status) + "\"}");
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
