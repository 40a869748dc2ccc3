// PurchaseEvents: the static facade through which shop code reports the store, offers and purchases to
// analytics; it only reports, and does nothing while no purchase category service is bound.
#pragma once

#include <memory>
#include <string_view>

namespace tarvel
{

class IAnalyticsInAppPurchasesService;

class PurchaseEvents
{
public:
    static void LogStoreShow();
    static void LogOfferShow(std::string_view offerType, std::string_view offerName,
                             std::string_view productName);
    // Prices go out as invariant text with two decimals ("2.50").
    static void LogPurchaseInit(std::string_view placement, std::string_view productId,
                                std::string_view productName, std::string_view currencyCode,
                                float localizedPrice, float realPrice);
    static void LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                                   std::string_view productId, std::string_view productName,
                                   std::string_view productType, std::string_view currencyCode,
                                   std::string_view receipt, bool isSandbox, float localizedPrice,
                                   float realPrice, std::string_view googlePlayAppPublicKey = {},
                                   std::string_view androidPurchaseSignature = {},
                                   std::string_view androidPurchaseJson = {});
    static void LogPurchaseError(std::string_view placement, std::string_view errorMessage,
                                 std::string_view productId, std::string_view productName,
                                 std::string_view currencyCode, float localizedPrice, float realPrice);

    // From Tarvel::ServiceLocator, looked up on every call until found, then kept.
    static std::shared_ptr<IAnalyticsInAppPurchasesService> Service();

    // Tests only: forgets the kept service.
    static void Reset();
};

}  // namespace tarvel
