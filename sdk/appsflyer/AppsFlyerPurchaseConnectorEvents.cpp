/*
 * Republishes the purchase connector's two answers, validation info and errors, as process-wide
 * events. Each handler logs first and then invokes its event with the full text.
 */
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorEvents.h"

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

ConcurrentEvent<const std::string&>&
AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueValidationInfo()
{
    // Created on the first call and shared by all later ones, so subscribers, the handler and
    // Reset work on the same event.
    static ConcurrentEvent<const std::string&> event;
    return event;
}

ConcurrentEvent<const std::string&>& AppsFlyerPurchaseConnectorEvents::DidReceivePurchaseRevenueError()
{
    static ConcurrentEvent<const std::string&> event;
    return event;
}

void AppsFlyerPurchaseConnectorEvents::OnPurchaseRevenueValidationInfo(const std::string& validationInfo)
{
    // An empty answer is dropped before both the log and the subscribers.
    if (validationInfo.empty())
        return;
    // The answer carries the purchase's order and token: the log says only that it came.
    Tarvel::Logger().LogInfo("AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueValidationInfo: (" +
                             std::to_string(validationInfo.size()) + " characters)");
    DidReceivePurchaseRevenueValidationInfo().Invoke(validationInfo);
}

// Unlike validation info, an empty error is still logged and passed on.
void AppsFlyerPurchaseConnectorEvents::OnPurchaseRevenueError(const std::string& error)
{
    Tarvel::Logger().LogInfo("AppsFlyerPurchaseConnectorEvents: didReceivePurchaseRevenueError: " + error);
    DidReceivePurchaseRevenueError().Invoke(error);
}

void AppsFlyerPurchaseConnectorEvents::Reset()
{
    DidReceivePurchaseRevenueValidationInfo().Clear();
    DidReceivePurchaseRevenueError().Clear();
}

}  // namespace tarvel
