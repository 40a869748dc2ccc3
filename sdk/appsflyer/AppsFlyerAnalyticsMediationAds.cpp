/*
 * Reports ad activity to the attribution vendor along two paths. Impressions carry revenue and go
 * straight to the SDK, while fully watched ads are counted per ad type and become numbered events
 * through the analytics service. Which counts are reported depends on a fixed maximum and on an
 * optional override set, read once at construction.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsMediationAds.h"

#include <string>

#include "engine/base/NumberText.h"
#include "sdk/analytics/ads/AdTypeName.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

namespace
{
constexpr int kIronSourceCode = 2;
constexpr int kAppLovinCode = 3;
constexpr int kCustomMediationCode = 13;
}  // namespace

AppsFlyerAnalyticsMediationAds::AppsFlyerAnalyticsMediationAds(
    std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService, std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsMediationAds(std::move(mediationAdsService), std::move(analytics))
{
    // Without an override entry both pointers stay null. An entry whose set is empty still gives a
    // non-null pointer, so the milestone check can tell "no override" from "an override with no
    // counts".
    if (const AnalyticsEventsOverrideData* overrides =
            GetConstantsOverride(AnalyticsOverridableModule::AppsFlyer))
    {
        // Copied into sets of its own, so the adapter does not depend on the lifetime of the
        // override data.
        _rewardedEventsOverride = std::make_unique<std::set<int>>(overrides->RewardedEventsOverrideHash());
        _interstitialEventsOverride =
            std::make_unique<std::set<int>>(overrides->InterstitialEventsOverrideHash());
    }
}

int AppsFlyerAnalyticsMediationAds::MediationNetworkCode(std::string_view mediationName)
{
    // The comparison is exact, including letter case: "IronSource" gives 2, but "ironSource" would
    // fall through to the error log and 13.
    if (mediationName == "IronSource")
        return kIronSourceCode;
    if (mediationName == "AppLovin")
        return kAppLovinCode;
    // The editor's name is expected, so it gets the custom code without an error.
    if (mediationName != "Editor")
        Tarvel::Logger().LogError("Not supported mediation: " + std::string(mediationName) + ".");
    return kCustomMediationCode;
}

void AppsFlyerAnalyticsMediationAds::SendAdImpressionReceived(const IMediationAdActionParams& params)
{
    vendors::AFAdRevenueData data;
    data.monetizationNetwork = params.AdNetworkName();
    data.mediationNetwork = MediationNetworkCode(params.MediationName());
    // The revenue is passed on unconverted under this fixed currency, so params.Revenue() must
    // already be in US dollars.
    data.currencyIso4217Code = "USD";
    data.eventRevenue = params.Revenue();
    Tarvel::Logger().LogEvent("AppsFlyer",
                              "Revenue: Format: " + std::string(AdTypeName(params.AdType())) +
                                  ", Mediation: " + params.MediationName() +
                                  ", AdNetwork: " + params.AdNetworkName() +
                                  ", Revenue: " + engine::NumberText::ToShortestString(params.Revenue()),
                              std::string_view());
    vendors::AppsFlyerNative::Sdk()->logAdRevenue(data);
}

void AppsFlyerAnalyticsMediationAds::SendAdFullyWatched(const IMediationAdActionParams& params)
{
    switch (params.AdType())
    {
        case AdType::RewardedVideo:
        {
            // The count is read once, so the check and the event name agree: a count of 3 that
            // passes the check is sent as "af_ad_reward3".
            const int count = GetFullViewsCount(AdType::RewardedVideo);
            if (IsShouldNotify(count, MaxRewardedVideosCount, _rewardedEventsOverride.get()))
                analytics->SendEvent("af_ad_reward" + std::to_string(count), nullptr, false);
            break;
        }
        case AdType::Interstitial:
        {
            const int count = GetFullViewsCount(AdType::Interstitial);
            // Interstitials have their own count, maximum and override set, so they do not use up
            // rewarded milestones.
            if (IsShouldNotify(count, MaxInterstitialsCount, _interstitialEventsOverride.get()))
                analytics->SendEvent("af_ad_interstitial" + std::to_string(count), nullptr, false);
            break;
        }
        // Other ad types have no milestones; they leave a warning and send nothing.
        default:
            Tarvel::Logger().LogWarning("AppsFlyerAnalyticsMediationAds: Not supported AdType (" +
                                        std::string(AdTypeName(params.AdType())) + ")");
            break;
    }
}

}  // namespace tarvel
