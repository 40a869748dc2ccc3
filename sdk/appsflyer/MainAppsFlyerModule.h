// MainAppsFlyerModule: the attribution service's own module, always first: the level adapter and the
// conversion source for user analytics.
#pragma once

#include <memory>

#include "sdk/appsflyer/AbstractAppsFlyerModule.h"
#include "sdk/appsflyer/AppsFlyerConversionSource.h"

namespace tarvel
{

class MainAppsFlyerModule final : public AbstractAppsFlyerModule
{
public:
    std::shared_ptr<IAnalyticsGame> TryGetGameAnalytics() override;
    // Makes the conversion source; it contributes no user adapter.
    std::shared_ptr<IAnalyticsUser> TryGetUserAnalytics() override;
    const std::shared_ptr<AppsFlyerConversionSource>& ConversionSource() const { return conversionSource_; }

private:
    std::shared_ptr<AppsFlyerConversionSource> conversionSource_;
};

}  // namespace tarvel
