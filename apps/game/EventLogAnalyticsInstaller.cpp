/*
 * Connects the event log to the SDK's analytics. The constructor wraps the path in the settings
 * record, and each install method puts an adapter over the same Service() into the analytics
 * service it is given.
 */
#include "apps/game/EventLogAnalyticsInstaller.h"

#include "apps/game/EventLogAds.h"
#include "apps/game/EventLogGame.h"
#include "apps/game/EventLogUser.h"

namespace gameapp
{

EventLogAnalyticsInstaller::EventLogAnalyticsInstaller(std::filesystem::path file)
    : AbstractAnalyticsInstaller(std::make_shared<EventLogSettings>(EventLogSettings{std::move(file)}))
{
}

void EventLogAnalyticsInstaller::InstallAnalyticsMediationAds(
    const std::shared_ptr<tarvel::IAnalyticsMediationAdsService>& service)
{
    auto ads = std::make_shared<EventLogAds>(Service());
    // One adapter serves both roles: added once for mediation start-up reports, then once per ad
    // type below. An ad type without a line here is not installed.
    service->AddAnalyticsAdMediations(ads);
    using tarvel::AdType;
    InstallAnalyticsMediationAds(ads, AdType::RewardedVideo);
    InstallAnalyticsMediationAds(ads, AdType::Interstitial);
    InstallAnalyticsMediationAds(ads, AdType::Banner);
}

void EventLogAnalyticsInstaller::InstallAnalyticsGame(
    const std::shared_ptr<tarvel::IAnalyticsGameService>& service)
{
    service->AddAnalyticsGame(std::make_shared<EventLogGame>(Service()));
}

void EventLogAnalyticsInstaller::InstallAnalyticsUser(
    const std::shared_ptr<tarvel::IAnalyticsUserService>& service)
{
    service->AddAnalyticsUser(std::make_shared<EventLogUser>(Service()));
}

}  // namespace gameapp
