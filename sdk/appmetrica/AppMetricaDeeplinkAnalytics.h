// AppMetricaDeeplinkAnalytics: deep links that arrived through the attribution vendor, to AppMetrica.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/health/AbstractDeepLinkAnalytics.h"

namespace tarvel
{

class AppMetricaDeeplinkAnalytics final : public AbstractDeepLinkAnalytics
{
public:
    explicit AppMetricaDeeplinkAnalytics(std::shared_ptr<IAnalytics> analytics)
        : analytics_(std::move(analytics))
    {
    }
    // Only from the "appsflyer" source (any letter case); the link's JSON object becomes the properties, a
    // link that is not one goes out whole under "deep_link".
    void SendDeepLinkReceived(std::string_view serviceName, std::string_view deepLink) override;

private:
    std::shared_ptr<IAnalytics> analytics_;
};

}  // namespace tarvel
