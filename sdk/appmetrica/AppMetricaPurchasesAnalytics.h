// AppMetricaPurchasesAnalytics: purchase start, success and failure as AppMetrica events, each subject to
// the settings' purchase mask; store and offer views are not reported to this vendor.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "sdk/analytics/purchases/AbstractAnalyticsInAppPurchases.h"
#include "sdk/analytics/purchases/PurchasesAnalyticsConstants.h"

namespace tarvel
{

class AppMetricaPurchasesAnalyticsConstants final : public PurchasesAnalyticsConstants
{
public:
    std::string PurchaseInitEventName() const override { return "purchase_click"; }
    std::string PurchaseSucceedEventName() const override { return "purchase_success"; }
    std::string PurchaseErrorEventName() const override { return "purchase_failed"; }
};

class AppMetricaPurchasesAnalytics final : public AbstractAnalyticsInAppPurchases
{
public:
    explicit AppMetricaPurchasesAnalytics(std::shared_ptr<IAnalytics> analytics)
        : AbstractAnalyticsInAppPurchases(std::move(analytics),
                                          std::make_shared<AppMetricaPurchasesAnalyticsConstants>())
    {
    }

    void LogStoreShow() override {}
    void LogOfferShow(std::string_view /*offerType*/, std::string_view /*offerName*/,
                      std::string_view /*productName*/) override
    {
    }
};

}  // namespace tarvel
