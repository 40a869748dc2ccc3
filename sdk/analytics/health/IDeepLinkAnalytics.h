// IDeepLinkAnalytics: a vendor's deep-link adapter.
#pragma once

#include <string_view>

namespace tarvel
{

class IDeepLinkAnalytics
{
public:
    virtual ~IDeepLinkAnalytics() = default;
    virtual void SendDeepLinkReceived(std::string_view serviceName, std::string_view deepLink) = 0;
};

}  // namespace tarvel
