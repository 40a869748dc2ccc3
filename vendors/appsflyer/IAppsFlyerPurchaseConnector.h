// IAppsFlyerPurchaseConnector: the attribution SDK's purchase connector, which watches the store's
// transactions itself and reports their revenue; its validation answers go to the callback object.
#pragma once

#include <string>
#include <vector>

namespace vendors
{

enum class PurchaseConnectorStore
{
    GOOGLE,
};

enum class AutoLogPurchaseRevenueOption
{
    AutoRenewableSubscriptions = 1,
    InAppPurchases = 2,
};

class IAppsFlyerPurchaseRevenueCallbacks
{
public:
    virtual ~IAppsFlyerPurchaseRevenueCallbacks() = default;
    virtual void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) = 0;
    virtual void didReceivePurchaseRevenueError(const std::string& error) = 0;
};

class IAppsFlyerPurchaseConnector
{
public:
    virtual ~IAppsFlyerPurchaseConnector() = default;
    virtual void init(IAppsFlyerPurchaseRevenueCallbacks* callbacks, PurchaseConnectorStore store) = 0;
    virtual void setIsSandbox(bool isSandbox) = 0;
    virtual void setAutoLogPurchaseRevenue(const std::vector<AutoLogPurchaseRevenueOption>& options) = 0;
    virtual void setPurchaseRevenueValidationListeners(bool enabled) = 0;
    virtual void build() = 0;
    virtual void startObservingTransactions() = 0;
};

}  // namespace vendors
