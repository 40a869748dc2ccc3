// IPurchasesAnalyticsConstants: the event and parameter names of the purchase reports; a vendor
// overrides the names it needs.
#pragma once

#include <string>

namespace tarvel
{

// Each name is a pure virtual, so a class deriving straight from here must supply all fifteen;
// deriving from PurchasesAnalyticsConstants leaves only the differing ones to override.
class IPurchasesAnalyticsConstants
{
public:
    virtual ~IPurchasesAnalyticsConstants() = default;
    virtual std::string StoreShowEventName() const = 0;
    virtual std::string OfferShowEventName() const = 0;
    virtual std::string PurchaseInitEventName() const = 0;
    virtual std::string PurchaseSucceedEventName() const = 0;
    virtual std::string PurchaseErrorEventName() const = 0;
    // Product type, receipt, sandbox flag and the Android purchase data have no name here,
    // although LogPurchaseSuccess passes them to the adapters.
    virtual std::string OfferTypeParameterName() const = 0;
    virtual std::string OfferNameParameterName() const = 0;
    virtual std::string ProductNameParameterName() const = 0;
    virtual std::string ProductIdParameterName() const = 0;
    virtual std::string PlacementParameterName() const = 0;
    virtual std::string CurrencyCodeParameterName() const = 0;
    virtual std::string LocalizedPriceParameterName() const = 0;
    virtual std::string RealPriceParameterName() const = 0;
    virtual std::string ErrorTextParameterName() const = 0;
    virtual std::string TransactionIdParameterName() const = 0;
};

}  // namespace tarvel
