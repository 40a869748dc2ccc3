// IDeepLinkAnalyticsService: the deep-link category: every report goes to every adapter.
#pragma once

#include <memory>

#include "sdk/analytics/health/IDeepLinkAnalytics.h"

namespace tarvel
{

class IDeepLinkAnalyticsService : public IDeepLinkAnalytics
{
public:
    virtual void AddDeepLinkAnalytics(std::shared_ptr<IDeepLinkAnalytics> adapter) = 0;
};

}  // namespace tarvel
