// EventLogAnalyticsInstaller: registers the event log beside the vendor analytics services, with its game
// and ad adapters.
#pragma once

#include "apps/game/EventLogAnalytics.h"
#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"

namespace gameapp
{

class EventLogAnalyticsInstaller final
    : public tarvel::AbstractAnalyticsInstaller<EventLogSettings, EventLogAnalytics>
{
public:
    explicit EventLogAnalyticsInstaller(std::filesystem::path file);

protected:
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;
    void InstallAnalyticsMediationAds(
        const std::shared_ptr<tarvel::IAnalyticsMediationAdsService>& service) override;
    void InstallAnalyticsGame(const std::shared_ptr<tarvel::IAnalyticsGameService>& service) override;
    void InstallAnalyticsUser(const std::shared_ptr<tarvel::IAnalyticsUserService>& service) override;
};

}  // namespace gameapp
