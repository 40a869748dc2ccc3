/*
 * Turns static calls from shop code into reports on the one purchase service. Each call asks
 * Service() for it, which resolves it from the service locator and keeps it in the static behind
 * Cached(); float prices become text through Price() on the way. When no service is found the call
 * ends there, without formatting a price or raising an error.
 */
#include "sdk/analytics/purchases/PurchaseEvents.h"

#include <string>

#include "sdk/analytics/purchases/IAnalyticsInAppPurchasesService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/ConvertUtility.h"

namespace tarvel
{

namespace
{
// Returns a reference so that Service() can fill and Reset() can empty the same pointer. As a
// function-local static it is created on first use, not in the unspecified order of globals across
// source files.
std::shared_ptr<IAnalyticsInAppPurchasesService>& Cached()
{
    static std::shared_ptr<IAnalyticsInAppPurchasesService> service;
    return service;
}

std::string Price(float price)
{
    // Formatting here, once, gives the adapters the same text for a price instead of leaving each
    // to format the float.
    return ConvertUtility::ToStringInvariant(static_cast<double>(price), 2, true);
}
}  // namespace

std::shared_ptr<IAnalyticsInAppPurchasesService> PurchaseEvents::Service()
{
    auto& cached = Cached();
    // A failed lookup leaves the pointer null, so a service bound later is still found. Once one
    // is kept, a different binding in the locator goes unnoticed until Reset().
    if (!cached)
        cached = Tarvel::ServiceLocator().Resolve<IAnalyticsInAppPurchasesService>();
    return cached;
}

void PurchaseEvents::LogStoreShow()
{
    // The local shared_ptr keeps the service alive for the whole report, even if Reset() runs
    // meanwhile.
    if (auto reports = Service())
        reports->LogStoreShow();
}

void PurchaseEvents::LogOfferShow(std::string_view offerType, std::string_view offerName,
                                  std::string_view productName)
{
    if (auto reports = Service())
        reports->LogOfferShow(offerType, offerName, productName);
}

void PurchaseEvents::LogPurchaseInit(std::string_view placement, std::string_view productId,
                                     std::string_view productName, std::string_view currencyCode,
                                     float localizedPrice, float realPrice)
{
    // The strings made by Price() live until the end of this statement, which covers the
    // synchronous call.
    if (auto reports = Service())
        reports->LogPurchaseInit(placement, productId, productName, currencyCode, Price(localizedPrice),
                                 Price(realPrice));
}

void PurchaseEvents::LogPurchaseSuccess(std::string_view placement, std::string_view transactionId,
                                        std::string_view productId, std::string_view productName,
                                        std::string_view productType, std::string_view currencyCode,
                                        std::string_view receipt, bool isSandbox, float localizedPrice,
                                        float realPrice, std::string_view googlePlayAppPublicKey,
                                        std::string_view androidPurchaseSignature,
                                        std::string_view androidPurchaseJson)
{
    // The adapter contract takes the prices before the receipt.
    if (auto reports = Service())
        reports->LogPurchaseSuccess(placement, transactionId, productId, productName, productType,
                                    currencyCode, Price(localizedPrice), Price(realPrice), receipt, isSandbox,
                                    googlePlayAppPublicKey, androidPurchaseSignature, androidPurchaseJson);
}

void PurchaseEvents::LogPurchaseError(std::string_view placement, std::string_view errorMessage,
                                      std::string_view productId, std::string_view productName,
                                      std::string_view currencyCode, float localizedPrice, float realPrice)
{
    if (auto reports = Service())
        reports->LogPurchaseError(placement, errorMessage, productId, productName, currencyCode,
                                  Price(localizedPrice), Price(realPrice));
}

void PurchaseEvents::Reset()
{
    Cached().reset();
}

}  // namespace tarvel
