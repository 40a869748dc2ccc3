// GameAnalyticsInAppPurchases: a successful purchase as a business event whose amount is the digits of
// the localised price (two decimals give hundredths); the other purchase reports send nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/purchases/IAnalyticsInAppPurchases.h"
#include "sdk/gameanalytics/GameAnalyticsService.h"

namespace tarvel
{

class GameAnalyticsInAppPurchases final : public IAnalyticsInAppPurchases
{
public:
    explicit GameAnalyticsInAppPurchases(std::shared_ptr<GameAnalyticsService> service)
        : service_(std::move(service))
    {
    }

    void LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                            std::string_view productId, std::string_view productName,
                            std::string_view productType, std::string_view currencyCode,
                            std::string_view localizedPrice, std::string_view realPrice,
                            std::string_view receipt, bool isSandbox, std::string_view googlePlayAppPublicKey,
                            std::string_view androidPurchaseSignature,
                            std::string_view androidPurchaseJson) override;
    void LogStoreShow() override {}
    void LogOfferShow(std::string_view, std::string_view, std::string_view) override {}
    void LogPurchaseInit(std::string_view, std::string_view, std::string_view, std::string_view,
                         std::string_view, std::string_view) override
    {
    }
    void LogPurchaseError(std::string_view, std::string_view, std::string_view, std::string_view,
                          std::string_view, std::string_view, std::string_view) override
    {
    }

    // Every digit run of the price joined, as a 32-bit amount; 0 without digits, and 0 with an error when
    // the digits exceed the range.
    static int AmountOf(std::string_view localizedPrice);

private:
    std::shared_ptr<GameAnalyticsService> service_;
};

}  // namespace tarvel
