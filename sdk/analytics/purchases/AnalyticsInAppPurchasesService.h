// AnalyticsInAppPurchasesService: fans the purchase reports out to the vendors' purchase adapters, in
// the order they were added.
#pragma once

#include <vector>

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"

namespace tarvel
{

// Being an IAnalyticsInAppPurchases itself, the service fits wherever an adapter is expected, so
// its own pointer could also reach AddAnalyticsInAppPurchases, which has to turn it away.
class AnalyticsInAppPurchasesService final : public IAnalyticsInAppPurchasesService
{
public:
    // The service itself and an adapter already held are ignored.
    void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> adapter) override;
    // Returned by value: a caller may keep or reorder the vector without changing who gets the
    // reports. The adapters in it are shared, and the vector keeps them alive.
    std::vector<std::shared_ptr<IAnalyticsInAppPurchases>> Adapters() const { return adapters_.Snapshot(); }

    void LogStoreShow() override;
    void LogOfferShow(std::string_view offerType, std::string_view offerName,
                      std::string_view productName) override;
    void LogPurchaseInit(std::string_view placement, std::string_view productId, std::string_view productName,
                         std::string_view currencyCode, std::string_view localizedPrice,
                         std::string_view realPrice) override;
    // Here the two prices come before receipt and isSandbox, while
    // PurchaseEvents::LogPurchaseSuccess takes them after.
    void LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                            std::string_view productId, std::string_view productName,
                            std::string_view productType, std::string_view currencyCode,
                            std::string_view localizedPrice, std::string_view realPrice,
                            std::string_view receipt, bool isSandbox, std::string_view googlePlayAppPublicKey,
                            std::string_view androidPurchaseSignature,
                            std::string_view androidPurchaseJson) override;
    void LogPurchaseError(std::string_view placement, std::string_view errorMessage,
                          std::string_view productId, std::string_view productName,
                          std::string_view currencyCode, std::string_view localizedPrice,
                          std::string_view realPrice) override;

private:
    // Its order is the order of reporting. The class offers no way to take an adapter out again,
    // so an adapter added here stays for the life of the service.
    InsertionOrderedSet<IAnalyticsInAppPurchases> adapters_;
};

}  // namespace tarvel
