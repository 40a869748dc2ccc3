/*
 * Makes one GameAnalyticsInstaller per call and hands it to the SDK's service locator through a
 * shared pointer.
 */
#include "sdk/gameanalytics/GameAnalyticsConfiguration.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/gameanalytics/GameAnalyticsInstaller.h"

namespace tarvel
{

void GameAnalyticsConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<GameAnalyticsInstaller>());
}

}  // namespace tarvel
