// AppsFlyerPurchaseConnectorEvents: the process-wide hub that republishes the purchase connector's
// revenue validation answers. Its events may be used from any thread.
#pragma once

#include <string>

#include "sdk/core/utils/ConcurrentEvent.h"

namespace tarvel
{

class AppsFlyerPurchaseConnectorEvents
{
public:
    static ConcurrentEvent<const std::string&>& DidReceivePurchaseRevenueValidationInfo();
    static ConcurrentEvent<const std::string&>& DidReceivePurchaseRevenueError();

    // An empty answer is dropped.
    static void OnPurchaseRevenueValidationInfo(const std::string& validationInfo);
    static void OnPurchaseRevenueError(const std::string& error);

    static void Reset();  // tests only: forgets every subscriber
};

}  // namespace tarvel
