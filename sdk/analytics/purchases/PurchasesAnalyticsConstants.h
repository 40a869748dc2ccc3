// PurchasesAnalyticsConstants: the default purchase event and parameter names.
#pragma once

#include "sdk/analytics/purchases/IPurchasesAnalyticsConstants.h"

namespace tarvel
{

// Supplies all fifteen names, so the class can be used as it is or serve as a base where a vendor
// changes only a few.
class PurchasesAnalyticsConstants : public IPurchasesAnalyticsConstants
{
public:
    std::string StoreShowEventName() const override { return "iap_open_store"; }
    std::string OfferShowEventName() const override { return "iap_offer"; }
    // "iap_buy" is also the start of "iap_buy_ok" and "iap_buy_error", so the three purchase
    // events must be told apart by the whole name, not by a prefix.
    std::string PurchaseInitEventName() const override { return "iap_buy"; }
    std::string PurchaseSucceedEventName() const override { return "iap_buy_ok"; }
    std::string PurchaseErrorEventName() const override { return "iap_buy_error"; }
    std::string OfferTypeParameterName() const override { return "type_offer"; }
    std::string OfferNameParameterName() const override { return "offer_name"; }
    std::string ProductNameParameterName() const override { return "product"; }
    std::string ProductIdParameterName() const override { return "sku"; }
    std::string PlacementParameterName() const override { return "placement"; }
    // "cur" gives the currency of "amt_cur" below, so an override of one should keep the pair
    // recognisable. "amt_usd" has its currency in the name and needs no such partner.
    std::string CurrencyCodeParameterName() const override { return "cur"; }
    std::string LocalizedPriceParameterName() const override { return "amt_cur"; }
    std::string RealPriceParameterName() const override { return "amt_usd"; }
    std::string ErrorTextParameterName() const override { return "error_text"; }
    std::string TransactionIdParameterName() const override { return "tr_id"; }
};

}  // namespace tarvel
