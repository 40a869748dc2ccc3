// IAnalyticsInAppPurchases: the purchase reports, as a vendor's purchase adapter and the purchase
// category service receive them; prices arrive as invariant text.
#pragma once

#include <string_view>

namespace tarvel
{

// Text arguments are borrowed views that need only live for the call: PurchaseEvents passes prices
// as temporary strings that end with the statement. An implementation that queues a report must
// copy them first.
class IAnalyticsInAppPurchases
{
public:
    virtual ~IAnalyticsInAppPurchases() = default;
    virtual void LogStoreShow() = 0;
    virtual void LogOfferShow(std::string_view offerType, std::string_view offerName,
                              std::string_view productName) = 0;
    // localizedPrice is the amount that goes with currencyCode; the default parameter names pair
    // them as "amt_cur" and "cur", with realPrice as "amt_usd".
    virtual void LogPurchaseInit(std::string_view placement, std::string_view productId,
                                 std::string_view productName, std::string_view currencyCode,
                                 std::string_view localizedPrice, std::string_view realPrice) = 0;
    // The three Google Play and Android arguments default to empty views in PurchaseEvents, so an
    // implementation must expect them empty.
    virtual void LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                                    std::string_view productId, std::string_view productName,
                                    std::string_view productType, std::string_view currencyCode,
                                    std::string_view localizedPrice, std::string_view realPrice,
                                    std::string_view receipt, bool isSandbox,
                                    std::string_view googlePlayAppPublicKey,
                                    std::string_view androidPurchaseSignature,
                                    std::string_view androidPurchaseJson) = 0;
    // Carries no transaction id or receipt, unlike the success report.
    virtual void LogPurchaseError(std::string_view placement, std::string_view errorMessage,
                                  std::string_view productId, std::string_view productName,
                                  std::string_view currencyCode, std::string_view localizedPrice,
                                  std::string_view realPrice) = 0;
};

}  // namespace tarvel
