// AnalyticsInAppPurchasesService: holds the purchase adapters in the order they were added.
#pragma once

#include "sdk/analytics/IAnalyticsInAppPurchasesService.h"
#include "sdk/analytics/InsertionOrderedSet.h"

namespace tarvel
{

class AnalyticsInAppPurchasesService final : public IAnalyticsInAppPurchasesService
{
public:
    void AddAnalyticsInAppPurchases(std::shared_ptr<IAnalyticsInAppPurchases> adapter) override
    {
        adapters_.Add(std::move(adapter));
    }
    std::vector<std::shared_ptr<IAnalyticsInAppPurchases>> Adapters() const { return adapters_.Snapshot(); }

private:
    InsertionOrderedSet<IAnalyticsInAppPurchases> adapters_;
};

}  // namespace tarvel
