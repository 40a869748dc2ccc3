// AppsFlyerEvents: the process-wide hub that republishes the attribution listener's callbacks (conversion
// data as a map, deep links, invite and store links) and joins the first deep link with the conversion
// answer into one combined record. Its events may be used from any thread.
#pragma once

#include <memory>
#include <string>

#include "sdk/appsflyer/CombinedDeepLinkData.h"
#include "sdk/appsflyer/IAppsFlyerListener.h"
#include "sdk/core/utils/ConcurrentEvent.h"

namespace tarvel
{

class AppsFlyerEvents
{
public:
    using CombinedReport = std::shared_ptr<const ICombinedDeepLinkData>;

    static constexpr std::string_view LogTag = "AppsFlyerEvents";

    static ConcurrentEvent<>& SdkInitCalled();   // raised once, then cleared
    static ConcurrentEvent<>& SdkStartCalled();  // raised once, then cleared
    static ConcurrentEvent<const std::string&>& InviteLinkGenerated();
    static ConcurrentEvent<const std::string&>& InviteLinkGeneratedFailure();
    static ConcurrentEvent<const std::string&>& CrossPromoLinkGenerated();
    static ConcurrentEvent<const std::string&>& ConversionDataFail();
    static ConcurrentEvent<const JsonObject&>& ConversionDataSuccess();
    static ConcurrentEvent<const vendors::DeepLinkEventArgs&>& DeepLinkReceived();
    // Cleared after every conversion answer: a deep link that comes later is never combined.
    static ConcurrentEvent<const CombinedReport&>& CombinedDeepLinkReady();

    static void SetAppsFlyerListener(IAppsFlyerListener* listener);
    static void RaiseSdkInitCalled();
    static void RaiseSdkStartCalled();
    // Called at once when the record is ready; dropped when the conversion answer came without a deep link.
    static void RegisterCombinedDeepLinkDataCallback(std::function<void(const CombinedReport&)> callback);

    // Tests only: forgets the listener, the record and every subscriber.
    static void Reset();

private:
    static void OnInviteLinkGenerated(const std::string& link);
    static void OnInviteLinkGeneratedFailure(const std::string& error);
    static void OnCrossPromoLinkGenerated(const std::string& link);
    static void OnConversionDataSuccess(const std::string& json);
    static void OnConversionDataFail(const std::string& error);
    static void OnDeepLinkReceived(const vendors::DeepLinkEventArgs& args);
    static void CombinedDeepLinkStep();
};

}  // namespace tarvel
