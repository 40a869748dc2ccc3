/*
 * Hands a newly created AppMetrica installer to the service locator; the code here makes no
 * bindings itself.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsConfiguration.h"

#include "sdk/appmetrica/AppMetricaInstaller.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AppMetricaAnalyticsConfiguration::Configure()
{
    Tarvel::ServiceLocator().AddInstaller(std::make_shared<AppMetricaInstaller>());
}

}  // namespace tarvel
