// FacebookInstaller: registers the Facebook service; it adds no report adapters.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/core/settings/FacebookSDKSettings.h"
#include "sdk/facebook/FacebookAnalyticsService.h"

namespace tarvel
{

class FacebookInstaller final
    : public AbstractAnalyticsInstaller<FacebookSDKSettings, FacebookAnalyticsService>
{
public:
    FacebookInstaller();
};

}  // namespace tarvel
