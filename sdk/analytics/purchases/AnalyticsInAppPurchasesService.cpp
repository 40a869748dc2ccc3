/*
 * Passes each purchase report on to the adapters held in adapters_, in one synchronous loop per
 * report with the arguments unchanged. AddAnalyticsInAppPurchases fills the set, and the report
 * methods walk a snapshot of it rather than the set itself. The service implements the same
 * interface as its adapters, so a caller reports to it as if to a single one. With no adapter
 * added, a report does nothing.
 */
#include "sdk/analytics/purchases/AnalyticsInAppPurchasesService.h"

namespace tarvel
{

void AnalyticsInAppPurchasesService::AddAnalyticsInAppPurchases(
    std::shared_ptr<IAnalyticsInAppPurchases> adapter)
{
    // Holding itself would recurse on every report.
    if (adapter.get() == static_cast<IAnalyticsInAppPurchases*>(this))
        return;
    // The raw pointer has to be compared before this move, since adapter may be empty afterwards.
    adapters_.Add(std::move(adapter));
}

void AnalyticsInAppPurchasesService::LogStoreShow()
{
    // An adapter added from inside this call is first reached by the next report, because the loop
    // walks the list as it stood at the start.
    for (const auto& adapter : adapters_.Snapshot())
        adapter->LogStoreShow();
}

void AnalyticsInAppPurchasesService::LogOfferShow(std::string_view offerType, std::string_view offerName,
                                                  std::string_view productName)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->LogOfferShow(offerType, offerName, productName);
}

void AnalyticsInAppPurchasesService::LogPurchaseInit(std::string_view placement, std::string_view productId,
                                                     std::string_view productName,
                                                     std::string_view currencyCode,
                                                     std::string_view localizedPrice,
                                                     std::string_view realPrice)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->LogPurchaseInit(placement, productId, productName, currencyCode, localizedPrice, realPrice);
}

void AnalyticsInAppPurchasesService::LogPurchaseSuccess(
    std::string_view placement, std::string_view transactionId, std::string_view productId,
    std::string_view productName, std::string_view productType, std::string_view currencyCode,
    std::string_view localizedPrice, std::string_view realPrice, std::string_view receipt, bool isSandbox,
    std::string_view googlePlayAppPublicKey, std::string_view androidPurchaseSignature,
    std::string_view androidPurchaseJson)
{
    // The first nine of the thirteen arguments are all string_view, so two swapped by mistake
    // would still compile; keep the order of the interface.
    for (const auto& adapter : adapters_.Snapshot())
        adapter->LogPurchaseSuccess(placement, transactionId, productId, productName, productType,
                                    currencyCode, localizedPrice, realPrice, receipt, isSandbox,
                                    googlePlayAppPublicKey, androidPurchaseSignature, androidPurchaseJson);
}

void AnalyticsInAppPurchasesService::LogPurchaseError(
    std::string_view placement, std::string_view errorMessage, std::string_view productId,
    std::string_view productName, std::string_view currencyCode, std::string_view localizedPrice,
    std::string_view realPrice)
{
    for (const auto& adapter : adapters_.Snapshot())
        adapter->LogPurchaseError(placement, errorMessage, productId, productName, currencyCode,
                                  localizedPrice, realPrice);
}

}  // namespace tarvel
