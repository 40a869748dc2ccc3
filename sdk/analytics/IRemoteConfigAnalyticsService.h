// IRemoteConfigAnalyticsService: the remote-config report category of analytics, bound in the SDK
// container; it passes every report on to its vendor adapters.
#pragma once

#include <memory>

#include "sdk/analytics/IRemoteConfigAnalytics.h"

namespace tarvel
{

class IRemoteConfigAnalyticsService : public IRemoteConfigAnalytics
{
public:
    ~IRemoteConfigAnalyticsService() override = default;

    virtual void AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> analytics) = 0;
};

}  // namespace tarvel
