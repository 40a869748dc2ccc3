// AbstractAnalyticsAdMediations: base of the vendors' mediation start-up adapters: the mediation SDK's
// start and the requests of its custom network adapters, as vendor events.
#pragma once

#include <memory>
#include <string>

#include "sdk/analytics/ads/IAnalyticsAdMediations.h"
#include "sdk/analytics/ads/IAnalyticsAdMediationsWithCustomAdapters.h"
#include "sdk/analytics/core/IAnalytics.h"

namespace tarvel
{

class AbstractAnalyticsAdMediations : public IAnalyticsAdMediations,
                                      public IAnalyticsAdMediationsWithCustomAdapters
{
public:
    explicit AbstractAnalyticsAdMediations(std::shared_ptr<IAnalytics> analytics);

    void SendMediationInit(std::string_view mediation, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediation, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediation, std::string_view version) override;

    void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) override;

    // The template's {0} as "reward", "inter", "banner", "ingameads" or "unknown".
    static std::string GetAdEventName(std::string_view eventTemplate, AdType adType);

protected:
    std::shared_ptr<IAnalytics> analytics;

private:
    void SendInit(std::string_view eventName, std::string_view mediation, std::string_view version);
};

}  // namespace tarvel
