/*
 * Gives milestone adapters their shared decisions: how many full views there are, whether a count
 * is worth reporting, and whether a module's settings replace the defaults.
 */
#include "sdk/analytics/ads/AbstractAnalyticsMediationAds.h"

#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"

namespace tarvel
{

AbstractAnalyticsMediationAds::AbstractAnalyticsMediationAds(
    std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService, std::shared_ptr<IAnalytics> analytics)
    : AnalyticsMediationAdsService(std::move(mediationAdsService)), analytics(std::move(analytics))
{
}

int AbstractAnalyticsMediationAds::GetFullViewsCount(AdType adType) const
{
    // The locked pointer keeps the service alive until the count is read.
    const auto service = AnalyticsMediationAdsService.lock();
    return service ? service->GetFullViewsCount(adType) : 0;
}

bool AbstractAnalyticsMediationAds::IsShouldNotify(int value, int max, const std::set<int>* overrides)
{
    // An empty set is still an override, and then no value is reported.
    if (overrides)
        return overrides->count(value) > 0;
    // With max 20, the values 10 and 20 pass while 12 and 25 do not; 0 passes too.
    return value % 5 == 0 && value <= max;
}

const AnalyticsEventsOverrideData* AbstractAnalyticsMediationAds::GetConstantsOverride(
    AnalyticsOverridableModule module)
{
    const auto settings = AnalyticsEventsOverrideSettings::Instance();
    if (!settings || !settings->IsModuleOverridden(module))
        return nullptr;
    return settings->GetOverrideSettings(module);
}

}  // namespace tarvel
