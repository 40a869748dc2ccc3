// IApplicationHealthAnalyticsService: the application-health category; reports arrive from the watchdog's
// thread as well as the main thread.
#pragma once

#include <memory>

#include "sdk/analytics/health/IApplicationHealthAnalytics.h"
#include "sdk/core/device/AnrCheckerAnalyticsVerbosityLevel.h"

namespace tarvel
{

class IApplicationHealthAnalyticsService : public IApplicationHealthAnalytics
{
public:
    virtual void AddApplicationHealthAnalytics(std::shared_ptr<IApplicationHealthAnalytics> adapter) = 0;
    virtual void SetAnrCheckerEventVerbosityLevel(AnrCheckerAnalyticsVerbosityLevel level) = 0;
};

}  // namespace tarvel
