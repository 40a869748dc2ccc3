// IRemoteConfigAnalyticsService: the remote-configuration category: every report to every adapter.
#pragma once

#include <memory>

#include "sdk/analytics/remoteconfig/IRemoteConfigAnalytics.h"

namespace tarvel
{

class IRemoteConfigAnalyticsService : public IRemoteConfigAnalytics
{
public:
    virtual void AddAnalytics(std::shared_ptr<IRemoteConfigAnalytics> adapter) = 0;
};

}  // namespace tarvel
