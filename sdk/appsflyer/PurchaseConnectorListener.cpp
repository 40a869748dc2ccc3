/*
 * Forwards both kinds of connector answer unchanged to the static events hub, so subscribers need
 * no pointer to this component, which keeps no state of its own.
 */
#include "sdk/appsflyer/PurchaseConnectorListener.h"

#include "engine/reflect/TypeRegistry.h"
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorEvents.h"

namespace tarvel
{

void PurchaseConnectorListener::Reflect(engine::TypeBuilder<PurchaseConnectorListener>& t)
{
    // Only the engine base is reflected; the vendor's callback interface is left out.
    t.Name("tarvel::PurchaseConnectorListener").Base<engine::Component>();
}

void PurchaseConnectorListener::didReceivePurchaseRevenueValidationInfo(const std::string& validationInfo)
{
    AppsFlyerPurchaseConnectorEvents::OnPurchaseRevenueValidationInfo(validationInfo);
}

void PurchaseConnectorListener::didReceivePurchaseRevenueError(const std::string& error)
{
    AppsFlyerPurchaseConnectorEvents::OnPurchaseRevenueError(error);
}

}  // namespace tarvel
