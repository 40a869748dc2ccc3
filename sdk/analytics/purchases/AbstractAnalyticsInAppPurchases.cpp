/*
 * Each report follows one path: fetch the event name from the constants, ask CanSendEvent, build
 * the properties, and send. The constants supply both event and parameter names, so a vendor can
 * rename everything without overriding the reports. SetFilter turns a mask into a list of blocked
 * names taken from the same constants, which is what makes the later check by name match. Until
 * SetFilter is called, every report passes.
 */
#include "sdk/analytics/purchases/AbstractAnalyticsInAppPurchases.h"

#include <string>
#include <vector>

#include "sdk/analytics/core/EventsFilter.h"
#include "sdk/analytics/purchases/PurchasesAnalyticsConstants.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

// Delegates to the other constructor, so both leave the object in the same state with no filter
// set.
AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsInAppPurchases(std::move(analytics), std::make_shared<PurchasesAnalyticsConstants>())
{
}

// Neither pointer is tested later, so both must be non-null.
AbstractAnalyticsInAppPurchases::AbstractAnalyticsInAppPurchases(
    std::shared_ptr<IAnalytics> analytics, std::shared_ptr<IPurchasesAnalyticsConstants> constants)
    : analytics_(std::move(analytics)), constants_(std::move(constants))
{
}

void AbstractAnalyticsInAppPurchases::LogStoreShow()
{
    // The same string serves as filter key and event name, so what is checked is what is sent.
    const std::string name = constants_->StoreShowEventName();
    if (CanSendEvent(name))
        analytics_->SendEvent(name, nullptr, false);
}

void AbstractAnalyticsInAppPurchases::LogOfferShow(std::string_view offerType, std::string_view offerName,
                                                   std::string_view productName)
{
    const std::string name = constants_->OfferShowEventName();
    if (!CanSendEvent(name))
        return;
    // Built only after the filter check, so a blocked report costs no property copies.
    JsonObject properties;
    // The views may point at the caller's temporary text; the std::string copy gives the property
    // its own.
    properties.Set(constants_->OfferTypeParameterName(), JsonValue(std::string(offerType)));
    properties.Set(constants_->OfferNameParameterName(), JsonValue(std::string(offerName)));
    properties.Set(constants_->ProductNameParameterName(), JsonValue(std::string(productName)));
    // The properties live on this stack frame, so the pointer is valid only until this method
    // returns.
    analytics_->SendEvent(name, &properties, false);
}

void AbstractAnalyticsInAppPurchases::LogPurchaseInit(std::string_view placement, std::string_view productId,
                                                      std::string_view productName,
                                                      std::string_view currencyCode,
                                                      std::string_view localizedPrice,
                                                      std::string_view realPrice)
{
    // This event is governed by the PurchaseClick flag in SetFilter, although the report is named
    // init.
    const std::string name = constants_->PurchaseInitEventName();
    if (!CanSendEvent(name))
        return;
    JsonObject properties;
    properties.Set(constants_->PlacementParameterName(), JsonValue(std::string(placement)));
    properties.Set(constants_->ProductIdParameterName(), JsonValue(std::string(productId)));
    properties.Set(constants_->ProductNameParameterName(), JsonValue(std::string(productName)));
    properties.Set(constants_->CurrencyCodeParameterName(), JsonValue(std::string(currencyCode)));
    // Both prices travel as the text received, with no parsing, rounding or check that they agree
    // with the currency code.
    properties.Set(constants_->LocalizedPriceParameterName(), JsonValue(std::string(localizedPrice)));
    properties.Set(constants_->RealPriceParameterName(), JsonValue(std::string(realPrice)));
    analytics_->SendEvent(name, &properties, false);
}

void AbstractAnalyticsInAppPurchases::LogPurchaseSuccess(
    std::string_view placement, std::string_view transactionId, std::string_view productId,
    std::string_view productName, std::string_view /*productType*/, std::string_view currencyCode,
    std::string_view localizedPrice, std::string_view realPrice, std::string_view /*receipt*/,
    bool /*isSandbox*/, std::string_view /*googlePlayAppPublicKey*/,
    std::string_view /*androidPurchaseSignature*/, std::string_view /*androidPurchaseJson*/)
{
    // The commented-out parameters are still part of the virtual signature, so a vendor that needs
    // the receipt or signatures can override this method and read them.
    const std::string name = constants_->PurchaseSucceedEventName();
    if (!CanSendEvent(name))
        return;
    JsonObject properties;
    properties.Set(constants_->PlacementParameterName(), JsonValue(std::string(placement)));
    properties.Set(constants_->TransactionIdParameterName(), JsonValue(std::string(transactionId)));
    properties.Set(constants_->ProductIdParameterName(), JsonValue(std::string(productId)));
    properties.Set(constants_->ProductNameParameterName(), JsonValue(std::string(productName)));
    properties.Set(constants_->CurrencyCodeParameterName(), JsonValue(std::string(currencyCode)));
    properties.Set(constants_->LocalizedPriceParameterName(), JsonValue(std::string(localizedPrice)));
    properties.Set(constants_->RealPriceParameterName(), JsonValue(std::string(realPrice)));
    analytics_->SendEvent(name, &properties, false);
}

void AbstractAnalyticsInAppPurchases::LogPurchaseError(
    std::string_view placement, std::string_view errorMessage, std::string_view productId,
    std::string_view productName, std::string_view currencyCode, std::string_view localizedPrice,
    std::string_view realPrice)
{
    const std::string name = constants_->PurchaseErrorEventName();
    if (!CanSendEvent(name))
        return;
    JsonObject properties;
    properties.Set(constants_->PlacementParameterName(), JsonValue(std::string(placement)));
    // The error text takes the place that the transaction id has in the success report; the other
    // properties are the same.
    properties.Set(constants_->ErrorTextParameterName(), JsonValue(std::string(errorMessage)));
    properties.Set(constants_->ProductIdParameterName(), JsonValue(std::string(productId)));
    properties.Set(constants_->ProductNameParameterName(), JsonValue(std::string(productName)));
    properties.Set(constants_->CurrencyCodeParameterName(), JsonValue(std::string(currencyCode)));
    properties.Set(constants_->LocalizedPriceParameterName(), JsonValue(std::string(localizedPrice)));
    properties.Set(constants_->RealPriceParameterName(), JsonValue(std::string(realPrice)));
    analytics_->SendEvent(name, &properties, false);
}

void AbstractAnalyticsInAppPurchases::SetFilter(PurchaseEventsMask mask)
{
    // Collects names to block, not names to allow. A mask holding only PurchaseSuccess blocks the
    // init and error names; a mask with all three flags leaves the list empty. Store and offer
    // names are not added for any mask.
    std::vector<std::string> blocked;
    if (!HasFlag(mask, PurchaseEventsMask::PurchaseClick))
        blocked.push_back(constants_->PurchaseInitEventName());
    if (!HasFlag(mask, PurchaseEventsMask::PurchaseSuccess))
        blocked.push_back(constants_->PurchaseSucceedEventName());
    if (!HasFlag(mask, PurchaseEventsMask::PurchaseFailed))
        blocked.push_back(constants_->PurchaseErrorEventName());
    // Replaces the earlier filter instead of adding to it, so the last mask alone counts. Names
    // are read from the constants at this moment; if a vendor's constants gave two reports the
    // same name, blocking one would block both.
    controlFilter_ = std::make_shared<EventsFilter>(blocked);
}

bool AbstractAnalyticsInAppPurchases::CanSendEvent(std::string_view name) const
{
    // A null filter means SetFilter has not been called, and everything passes. An overriding
    // report has to make this call itself, because the check sits in each report method and not in
    // the analytics object.
    return !controlFilter_ || controlFilter_->CanSendEvent(name);
}

}  // namespace tarvel
