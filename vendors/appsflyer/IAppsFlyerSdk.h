// IAppsFlyerSdk: the calls the SDK makes on the attribution SDK, and its process-wide deep-link event.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "vendors/appsflyer/IAppsFlyerCallbacks.h"

namespace vendors
{

using AppsFlyerTextMap = std::vector<std::pair<std::string, std::string>>;  // in the caller's order

enum class DeepLinkStatus
{
    FOUND,
    NOT_FOUND,
    ERROR,
};

struct DeepLinkEventArgs
{
    DeepLinkStatus status = DeepLinkStatus::NOT_FOUND;
    std::string deepLinkJson;  // the "deepLink" map as a JSON object text; empty when none
};

// Unset values are left to the SDK.
struct AppsFlyerConsent
{
    std::optional<bool> isUserSubjectToGDPR;
    std::optional<bool> hasConsentForDataUsage;
    std::optional<bool> hasConsentForAdsPersonalization;
    std::optional<bool> hasConsentForAdStorage;
};

struct AFAdRevenueData
{
    std::string monetizationNetwork;
    int mediationNetwork = 0;  // the SDK's code of the mediation
    std::string currencyIso4217Code;
    double eventRevenue = 0.0;
};

class IAppsFlyerSdk
{
public:
    using DeepLinkHandler = std::function<void(const DeepLinkEventArgs&)>;

    virtual ~IAppsFlyerSdk() = default;
    virtual void setIsDebug(bool isDebug) = 0;
    virtual void initSDK(const std::string& devKey, const std::string& appId,
                         IAppsFlyerCallbacks* callbacks) = 0;
    virtual void startSDK() = 0;
    virtual void sendEvent(const std::string& name, const AppsFlyerTextMap& values) = 0;
    virtual std::string getAppsFlyerId() = 0;
    virtual void enableTCFDataCollection(bool enabled) = 0;
    virtual void setConsentData(const AppsFlyerConsent& consent) = 0;
    virtual void logAdRevenue(const AFAdRevenueData& data) = 0;
    virtual void validateAndSendInAppPurchase(const std::string& publicKey, const std::string& signature,
                                              const std::string& purchaseData, const std::string& price,
                                              const std::string& currency,
                                              IAppsFlyerCallbacks* callbacks) = 0;
    virtual void recordCrossPromoteImpression(const std::string& appId, const std::string& campaign,
                                              const AppsFlyerTextMap& parameters) = 0;
    virtual void attributeAndOpenStore(const std::string& appId, const std::string& campaign,
                                       const AppsFlyerTextMap& parameters,
                                       IAppsFlyerCallbacks* callbacks) = 0;

    // The SDK's static deep-link event.
    virtual std::uint64_t AddDeepLinkHandler(DeepLinkHandler handler) = 0;
    virtual void RemoveDeepLinkHandler(std::uint64_t id) = 0;
};

}  // namespace vendors
