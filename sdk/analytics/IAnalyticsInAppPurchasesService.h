// IAnalyticsInAppPurchasesService: the in-app purchase category service and its adapters.
#pragma once

#include <memory>

#include "sdk/analytics/IAnalyticsInAppPurchases.h"

namespace tarvel
{

class IAnalyticsInAppPurchasesService
{
public:
    virtual ~IAnalyticsInAppPurchasesService() = default;
    virtual void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> adapter) = 0;
};

}  // namespace tarvel
