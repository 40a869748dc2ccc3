// AppsFlyerPurchaseConnectorStandIn: the purchase connector on a machine without one. It records every
// call, and tests raise its validation callbacks on the object it was initialised with; in the desktop
// game each call also goes to the event journal.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "vendors/CallLog.h"
#include "vendors/appsflyer/IAppsFlyerPurchaseConnector.h"

namespace vendors
{

class AppsFlyerPurchaseConnectorStandIn final : public IAppsFlyerPurchaseConnector
{
public:
    CallLog calls;

    void init(IAppsFlyerPurchaseRevenueCallbacks* callbacks, PurchaseConnectorStore store) override;
    void setIsSandbox(bool isSandbox) override;
    void setAutoLogPurchaseRevenue(const std::vector<AutoLogPurchaseRevenueOption>& options) override;
    void setPurchaseRevenueValidationListeners(bool enabled) override;
    void build() override;
    void startObservingTransactions() override;

    // Test triggers: each calls what the real connector would, on the calling thread; nothing without a
    // callback object.
    void FireValidationInfo(const std::string& validationInfo);
    void FireError(const std::string& error);

private:
    IAppsFlyerPurchaseRevenueCallbacks* Callbacks() const;

    mutable std::mutex mutex_;
    IAppsFlyerPurchaseRevenueCallbacks* callbacks_ = nullptr;
};

}  // namespace vendors
