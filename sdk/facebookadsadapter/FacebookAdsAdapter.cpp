/*
 * Forwards the mediation service's requests to the audience network SDK; ResolveDependencies must
 * run first, since the other methods use sdk_ unchecked.
 */
#include "sdk/facebookadsadapter/FacebookAdsAdapter.h"

#include <string>
#include <vector>

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/facebook/AudienceNetworkStandIn.h"

namespace tarvel
{

void FacebookAdsAdapter::ResolveDependencies(IServiceLocator& serviceLocator)
{
    sdk_ = serviceLocator.Resolve<vendors::IAudienceNetworkSdk>();
    // Without a bound SDK a locally created one fills in.
    if (!sdk_)
        sdk_ = std::make_shared<vendors::AudienceNetworkStandIn>();
}

void FacebookAdsAdapter::Initialize()
{
    Tarvel::Logger().LogInfo("Initializing Facebook Ads Adapter: " + sdk_->BuildVersion());
    sdk_->Initialize();
    // Set as soon as the call returns; it records that the start was requested, not its result.
    isInitialized_ = true;
}

void FacebookAdsAdapter::SetDataProcessingOptions()
{
    Tarvel::Logger().LogInfo("Enable Facebook Audience Network LDU");
    static const std::vector<std::string> kLimitedDataUse{"LDU"};
    sdk_->SetDataProcessingOptions(kLimitedDataUse, 0, 0);  // country and state: let the SDK geolocate
}

}  // namespace tarvel
