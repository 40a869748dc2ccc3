// AbstractAnalyticsInAppPurchases: base of the vendors' purchase adapters: sends each report under the
// vendor's names unless the purchase mask blocks it.
#pragma once

#include <memory>
#include <string_view>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/core/IEventFilter.h"
#include "sdk/analytics/purchases/IAnalyticsInAppPurchases.h"
#include "sdk/analytics/purchases/IPurchasesAnalyticsConstants.h"
#include "sdk/analytics/purchases/PurchaseEventsMask.h"

namespace tarvel
{

class AbstractAnalyticsInAppPurchases : public IAnalyticsInAppPurchases
{
public:
    explicit AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analytics);  // default names
    AbstractAnalyticsInAppPurchases(std::shared_ptr<IAnalytics> analytics,
                                    std::shared_ptr<IPurchasesAnalyticsConstants> constants);

    void LogStoreShow() override;
    void LogOfferShow(std::string_view offerType, std::string_view offerName,
                      std::string_view productName) override;
    void LogPurchaseInit(std::string_view placement, std::string_view productId, std::string_view productName,
                         std::string_view currencyCode, std::string_view localizedPrice,
                         std::string_view realPrice) override;
    // Type, receipt, sandbox flag and store signatures stay out of the base report.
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

    // Blocks the start, success and error reports whose flag mask lacks; store and offer always pass.
    void SetFilter(PurchaseEventsMask mask);
    bool CanSendEvent(std::string_view name) const;

protected:
    IAnalytics& Analytics() const { return *analytics_; }
    const IPurchasesAnalyticsConstants& Constants() const { return *constants_; }

private:
    std::shared_ptr<IAnalytics> analytics_;
    std::shared_ptr<IPurchasesAnalyticsConstants> constants_;
    std::shared_ptr<const IEventFilter> controlFilter_;  // none: everything passes
};

}  // namespace tarvel
