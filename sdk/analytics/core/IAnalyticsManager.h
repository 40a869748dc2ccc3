// IAnalyticsManager: the analytics module's hub: the category services and the start of the vendor
// services.
#pragma once

#include <memory>

#include "engine/core/Routine.h"

namespace tarvel
{

class IAnalyticsMediationAdsService;
class IAnalyticsGameService;
class IAnalyticsUserService;
class IAnalyticsInAppPurchasesService;
class IAnalyticsCrossPromoAdsService;
class IApplicationHealthAnalyticsService;
class IDeepLinkAnalyticsService;
class IRemoteConfigAnalyticsService;

class IAnalyticsManager
{
public:
    virtual ~IAnalyticsManager() = default;
    virtual bool IsInitialized() const = 0;
    // Each may be empty when its binding is missing.
    virtual std::shared_ptr<IAnalyticsMediationAdsService> AnalyticsMediationAdsService() const = 0;
    virtual std::shared_ptr<IAnalyticsGameService> AnalyticsGameService() const = 0;
    virtual std::shared_ptr<IAnalyticsUserService> AnalyticsUserService() const = 0;
    virtual std::shared_ptr<IAnalyticsInAppPurchasesService> AnalyticsInAppPurchasesService() const = 0;
    virtual std::shared_ptr<IAnalyticsCrossPromoAdsService> AnalyticsCrossPromoAdsService() const = 0;
    virtual std::shared_ptr<IApplicationHealthAnalyticsService> ApplicationHealthAnalyticsService() const = 0;
    virtual std::shared_ptr<IDeepLinkAnalyticsService> DeepLinkAnalyticsService() const = 0;
    virtual std::shared_ptr<IRemoteConfigAnalyticsService> RemoteConfigAnalyticsService() const = 0;
    // Starts every vendor service; ends once all have reported.
    virtual engine::Routine Initialize() = 0;
};

}  // namespace tarvel
