// DeepLinkAnalyticsService: fans deep-link reports out in the order the adapters were added.
#pragma once

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/health/IDeepLinkAnalyticsService.h"

namespace tarvel
{

// Passes each deep-link report on to the adapters added so far, with its arguments unchanged. It
// takes no lock of its own, so adding and sending must not overlap across threads.
class DeepLinkAnalyticsService final : public IDeepLinkAnalyticsService
{
public:
    void AddDeepLinkAnalytics(std::shared_ptr<IDeepLinkAnalytics> adapter) override
    {
        // Refuses itself as an adapter, because sending would then call back into this same method
        // endlessly.
        if (adapter.get() != static_cast<IDeepLinkAnalytics*>(this))
            adapters_.Add(std::move(adapter));
    }
    void SendDeepLinkReceived(std::string_view serviceName, std::string_view deepLink) override
    {
        for (const auto& adapter : adapters_.Snapshot())
            adapter->SendDeepLinkReceived(serviceName, deepLink);
    }

private:
    InsertionOrderedSet<IDeepLinkAnalytics> adapters_;
};

}  // namespace tarvel
