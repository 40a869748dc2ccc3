// PurchaseConnectorListener: the component on the "AppsFlyerListener" object that receives the purchase
// connector's revenue validation answers and hands them to the connector's hub.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "vendors/appsflyer/IAppsFlyerPurchaseConnector.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace tarvel
{

class PurchaseConnectorListener final : public engine::Component,
                                        public vendors::IAppsFlyerPurchaseRevenueCallbacks
{
public:
    static void Reflect(engine::TypeBuilder<PurchaseConnectorListener>& t);

    void didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo) override;
    void didReceivePurchaseRevenueError(const std::string& error) override;
};

}  // namespace tarvel
