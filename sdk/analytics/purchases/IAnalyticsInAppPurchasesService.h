// IAnalyticsInAppPurchasesService: the purchase category service: takes the reports and passes them to
// its adapters.
#pragma once

#include <memory>

#include "sdk/analytics/purchases/IAnalyticsInAppPurchases.h"

namespace tarvel
{

class IAnalyticsInAppPurchasesService : public IAnalyticsInAppPurchases
{
public:
    virtual ~IAnalyticsInAppPurchasesService() = default;
    virtual void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> adapter) = 0;
};

}  // namespace tarvel
