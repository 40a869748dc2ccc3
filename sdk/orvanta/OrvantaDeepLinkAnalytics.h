// OrvantaDeepLinkAnalytics: reports attribution deep links (only those) to the in-house service.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/health/AbstractDeepLinkAnalytics.h"

namespace tarvel
{

class OrvantaDeepLinkAnalytics final : public AbstractDeepLinkAnalytics
{
public:
    explicit OrvantaDeepLinkAnalytics(std::shared_ptr<IAnalytics> analytics)
        : analytics_(std::move(analytics))
    {
    }
    // deepLink: the link's parameters as a JSON object text; anything else is logged and dropped.
    void SendDeepLinkReceived(std::string_view serviceName, std::string_view deepLink) override;

private:
    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace tarvel
