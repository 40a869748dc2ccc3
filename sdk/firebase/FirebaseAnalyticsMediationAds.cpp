/*
 * Turns mediation ad callbacks into Firebase events along two paths. A fully watched ad is counted
 * by type, and the count decides whether a numbered milestone goes out; an impression is sent with
 * its revenue under one or two event names. The constructor loads the milestone overrides and the
 * ignored networks once, so later changes to those assets do not reach an existing object.
 */
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"

#include <algorithm>
#include <cctype>

#include "sdk/analytics/ads/AdTypeName.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/firebase/FirebaseConstants.h"
#include "sdk/firebase/FirebaseRevenueFilterSettings.h"

namespace tarvel
{

namespace
{

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char above 127 can be.
std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

}  // namespace

FirebaseAnalyticsMediationAds::FirebaseAnalyticsMediationAds(
    std::shared_ptr<IAnalyticsMediationAdsService> mediationAdsService, std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsMediationAds(std::move(mediationAdsService), std::move(analytics))
{
    // Without an override both set pointers stay null, and IsShouldNotify receives that null along
    // with the built-in maximum.
    if (const AnalyticsEventsOverrideData* overrides =
            GetConstantsOverride(AnalyticsOverridableModule::Firebase))
    {
        rewardedEventsOverride_ = std::make_unique<std::set<int>>(overrides->RewardedEventsOverrideHash());
        interstitialEventsOverride_ =
            std::make_unique<std::set<int>>(overrides->InterstitialEventsOverrideHash());
    }
    if (const auto filter = FirebaseRevenueFilterSettings::Instance();
        filter && filter->RevenueFilterEnabled())
    {
        for (const std::string& network : filter->NetworksToFilter)
        {
            // Skips exact repeats and keeps the asset's order; entries that differ only in case
            // both stay, which does not change the matching.
            if (std::find(networksToIgnore_.begin(), networksToIgnore_.end(), network) ==
                networksToIgnore_.end())
                networksToIgnore_.push_back(network);
        }
    }
}

void FirebaseAnalyticsMediationAds::SendAdFullyWatched(const IMediationAdActionParams& params)
{
    using namespace FirebaseConstants;
    switch (params.AdType())
    {
        case AdType::RewardedVideo:
        {
            // The same count is tested and then appended to the name, so a passing count of 3
            // sends AdReward followed by "3".
            const int count = GetFullViewsCount(AdType::RewardedVideo);
            if (IsShouldNotify(count, MaxRewardedVideosCount, rewardedEventsOverride_.get()))
                analytics->SendEvent(EventNames::AdReward + std::to_string(count), nullptr, false);
            break;
        }
        case AdType::Interstitial:
        {
            const int count = GetFullViewsCount(AdType::Interstitial);
            if (IsShouldNotify(count, MaxInterstitialsCount, interstitialEventsOverride_.get()))
                analytics->SendEvent(EventNames::AdInterstitial + std::to_string(count), nullptr, false);
            break;
        }
        // Other ad types have no milestones, so they leave a warning and send nothing.
        default:
            Tarvel::Logger().LogWarning("FirebaseAnalyticsMediationAds: Not supported AdType (" +
                                        std::string(AdTypeName(params.AdType())) + ")");
            break;
    }
}

// Compares by substring and without regard to case: an entry "abc" also covers a network reported
// as "ABC Bidding". A very short entry can therefore match more networks than intended.
bool FirebaseAnalyticsMediationAds::IsIgnoredNetwork(const std::string& network) const
{
    const std::string lowerNetwork = Lower(network);
    return std::any_of(networksToIgnore_.begin(), networksToIgnore_.end(),
                       [&](const std::string& ignored)
                       { return lowerNetwork.find(Lower(ignored)) != std::string::npos; });
}

void FirebaseAnalyticsMediationAds::SendAdImpressionReceived(const IMediationAdActionParams& params)
{
    using namespace FirebaseConstants;
    // Built once and shared by both events, so their revenue and labels agree; the currency is
    // fixed, so Revenue is reported as US dollars.
    const JsonObject properties{
        {EventParameters::AdPlatform, params.MediationName()},
        {EventParameters::AdSource, params.AdNetworkName()},
        {EventParameters::AdUnitName, params.AdTypeName()},
        {EventParameters::AdFormat, params.AdFormatName()},
        {EventParameters::Placement, params.Placement()},
        {EventParameters::Currency, "USD"},
        {EventParameters::Value, params.Revenue()},
    };
    analytics->SendEvent(EventNames::CustomAdImpressionEventName, &properties, false);
    // Only this second event depends on the filter, so that the revenue of an ignored network is
    // not counted twice under the same name.
    if (!IsIgnoredNetwork(params.AdNetworkName()))
        analytics->SendEvent(EventNames::AdImpressionEventName, &properties, false);
}

}  // namespace tarvel
