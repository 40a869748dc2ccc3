/*
 * Registers a start-up step that reads the settings and, if they allow it, binds the purchase
 * connector module as a single shared instance.
 */
#include "sdk/appsflyer/AppsFlyerPurchaseConnectorConfiguration.h"

#include "sdk/appsflyer/AppsFlyerPurchaseConnectorModule.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/ModuleEntryPoints.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AppsFlyerPurchaseConnectorConfiguration::Configure()
{
    const std::shared_ptr<Settings> settings = Settings::Instance();
    // Missing settings count as switched off, so nothing is bound and no error is raised.
    if (!settings || !settings->AppsFlyerSettings().PurchaseConnectorEnabledAndroid())
        return;
    Tarvel::ServiceLocator().Bind<AppsFlyerPurchaseConnectorModule>().AsSingleton();
}

void AppsFlyerPurchaseConnectorConfiguration::RegisterEntryPoint()
{
    ModuleEntryPoints::RegisterBeforeSceneLoad("AppsFlyerPurchaseConnector",
                                               &AppsFlyerPurchaseConnectorConfiguration::Configure);
}

}  // namespace tarvel
