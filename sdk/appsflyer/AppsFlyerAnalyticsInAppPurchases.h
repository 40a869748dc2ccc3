// AppsFlyerAnalyticsInAppPurchases: a successful purchase validated and reported through the attribution
// SDK, unless the purchase connector watches the store itself; the other purchase reports send nothing.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/analytics/purchases/IAnalyticsInAppPurchases.h"

namespace tarvel
{

class AppsFlyerSettings;
class IAppsFlyerListener;

class AppsFlyerAnalyticsInAppPurchases final : public IAnalyticsInAppPurchases
{
public:
    // The SDK answers the validation on the listener's object (none: no answer).
    AppsFlyerAnalyticsInAppPurchases(IAppsFlyerListener* appsFlyerListener,
                                     std::shared_ptr<const AppsFlyerSettings> settings);

    void LogStoreShow() override {}
    void LogOfferShow(std::string_view, std::string_view, std::string_view) override {}
    void LogPurchaseInit(std::string_view, std::string_view, std::string_view, std::string_view,
                         std::string_view, std::string_view) override
    {
    }
    void LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                            std::string_view productId, std::string_view productName,
                            std::string_view productType, std::string_view currencyCode,
                            std::string_view localizedPrice, std::string_view realPrice,
                            std::string_view receipt, bool isSandbox, std::string_view googlePlayAppPublicKey,
                            std::string_view androidPurchaseSignature,
                            std::string_view androidPurchaseJson) override;
    void LogPurchaseError(std::string_view, std::string_view, std::string_view, std::string_view,
                          std::string_view, std::string_view, std::string_view) override
    {
    }

private:
    IAppsFlyerListener* _appsFlyerListener;
    std::shared_ptr<const AppsFlyerSettings> settings_;
};

}  // namespace tarvel
