#include "sdk/appsflyer/MainAppsFlyerModule.h"

#include "sdk/appsflyer/AppsFlyerAnalyticsGame.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"

namespace tarvel
{

std::shared_ptr<IAnalyticsGame> MainAppsFlyerModule::TryGetGameAnalytics()
{
    return std::make_shared<AppsFlyerAnalyticsGame>(AnalyticsGameService.lock(), Analytics.lock());
}

std::shared_ptr<IAnalyticsUser> MainAppsFlyerModule::TryGetUserAnalytics()
{
    if (!conversionSource_)
        conversionSource_ = std::make_shared<AppsFlyerConversionSource>();
    return nullptr;
}

}  // namespace tarvel
