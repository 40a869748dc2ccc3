/*
 * Hands a new FacebookAdsAdapterInstaller to the SDK's service locator, which must happen before
 * the container uses its installers.
 */
#include "sdk/facebookadsadapter/FacebookAdsAdapterConfiguration.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/facebookadsadapter/FacebookAdsAdapterInstaller.h"

namespace tarvel
{

void FacebookAdsAdapterConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<FacebookAdsAdapterInstaller>());
}

}  // namespace tarvel
