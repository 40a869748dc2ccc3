// AppsFlyerSdkStandIn: the attribution SDK on a machine without one. It records every call (keys shown as
// "***"); tests fire the conversion, deep-link, invite and store-link callbacks; the id may change
// between reads. In the desktop game each call also goes to the event journal, and a start with a
// conversion payload set answers it at once.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "vendors/CallLog.h"
#include "vendors/appsflyer/IAppsFlyerSdk.h"

namespace vendors
{

class AppsFlyerSdkStandIn final : public IAppsFlyerSdk
{
public:
    CallLog calls;

    void SetAppsFlyerId(std::string id);
    // The desktop game's answers at start: a conversion payload, then a deep link, when set.
    std::optional<std::string> conversionOnStart;
    std::optional<DeepLinkEventArgs> deepLinkOnStart;

    void setIsDebug(bool isDebug) override;
    void initSDK(const std::string& devKey, const std::string& appId,
                 IAppsFlyerCallbacks* callbacks) override;
    void startSDK() override;
    void sendEvent(const std::string& name, const AppsFlyerTextMap& values) override;
    std::string getAppsFlyerId() override;
    void enableTCFDataCollection(bool enabled) override;
    void setConsentData(const AppsFlyerConsent& consent) override;
    void logAdRevenue(const AFAdRevenueData& data) override;
    void validateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                      const std::string& purchaseData, const std::string& price,
                                      const std::string& currency, IAppsFlyerCallbacks* callbacks) override;
    void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                      const AppsFlyerTextMap& parameters) override;
    void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                               const AppsFlyerTextMap& parameters, IAppsFlyerCallbacks* callbacks) override;
    std::uint64_t AddDeepLinkHandler(DeepLinkHandler handler) override;
    void RemoveDeepLinkHandler(std::uint64_t id) override;

    // Test triggers: each calls what the real SDK would, on the calling thread.
    void FireConversionSuccess(const std::string& json);
    void FireConversionFail(const std::string& error);
    void FireDeepLink(const DeepLinkEventArgs& args);
    void FireInviteLink(const std::string& link, bool success);
    void FireStoreLink(const std::string& link);
    void FireReceiptValidation(const std::string& text, bool success);
    std::size_t DeepLinkHandlerCount() const;

private:
    mutable std::mutex mutex_;
    IAppsFlyerCallbacks* callbacks_ = nullptr;
    IAppsFlyerCallbacks* purchaseCallbacks_ = nullptr;
    std::string id_ = "stand-in-appsflyer-id";
    std::map<std::uint64_t, DeepLinkHandler> deepLinkHandlers_;
    std::uint64_t nextHandler_ = 0;
};

}  // namespace vendors
