// AbstractDeepLinkAnalytics: base of the deep-link adapters; sends nothing unless a vendor overrides it.
#pragma once

#include "sdk/analytics/health/IDeepLinkAnalytics.h"

namespace tarvel
{

class AbstractDeepLinkAnalytics : public IDeepLinkAnalytics
{
public:
    void SendDeepLinkReceived(std::string_view /*serviceName*/, std::string_view /*deepLink*/) override {}
};

}  // namespace tarvel
