/*
 * Distributes ad reports to the adapters of the matching ad type, mediation start-up reports to
 * all registered mediations, and custom adapter reports to those mediations that support them.
 * Each path copies its list under the shared mutex and calls the adapters after releasing it. The
 * service also keeps counts of fully watched rewarded and interstitial ads in the settings store,
 * raising them before the adapters hear of the view.
 */
#include "sdk/analytics/ads/AnalyticsMediationAdsService.h"

#include "engine/base/SettingsStore.h"
#include "sdk/analytics/ads/AdTypeName.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

void AnalyticsMediationAdsService::AddAnalyticsAdMediations(
    std::shared_ptr<IAnalyticsAdMediations> mediations)
{
    // The service is itself a mediation listener, so adding it to its own list would make start-up
    // reports recurse endlessly.
    if (mediations.get() == static_cast<IAnalyticsAdMediations*>(this))
        return;
    if (!mediations)
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // The cast makes a second owner and leaves the original pointer intact for the general list. A
    // mediation with custom adapter support thus sits in both lists: start-up reports reach it
    // through one, custom requests through the other.
    if (auto custom = std::dynamic_pointer_cast<IAnalyticsAdMediationsWithCustomAdapters>(mediations))
        customMediations_.Add(std::move(custom));
    mediations_.Add(std::move(mediations));
}

int AnalyticsMediationAdsService::InterstitialWatchedCount() const
{
    // Reads 0 until a count has been stored.
    return engine::SettingsStore::Current().GetInt(kInterstitialVideoCountKey, 0);
}
// Replaces the stored total; to add to it, go through IncreaseFullViewsCount.
void AnalyticsMediationAdsService::SetInterstitialWatchedCount(int value)
{
    engine::SettingsStore::Current().SetInt(kInterstitialVideoCountKey, value);
}
int AnalyticsMediationAdsService::RewardedVideoWatchedCount() const
{
    return engine::SettingsStore::Current().GetInt(kRewardedVideoCountKey, 0);
}
void AnalyticsMediationAdsService::SetRewardedVideoWatchedCount(int value)
{
    engine::SettingsStore::Current().SetInt(kRewardedVideoCountKey, value);
}

// Accepts exactly one ad type. A combined value falls to the default branch, even if it contains a
// counted type.
int AnalyticsMediationAdsService::GetFullViewsCount(AdType adType)
{
    switch (adType)
    {
        case AdType::RewardedVideo:
            return RewardedVideoWatchedCount();
        case AdType::Interstitial:
            return InterstitialWatchedCount();
        default:
            // Types without a stored counter log an error and read as 0, so the caller cannot tell
            // them from a counted type with no views.
            Tarvel::Logger().LogError("Counting full AdType(" + std::string(AdTypeName(adType)) +
                                      ") views not implemented");
            return 0;
    }
}

// Adds to the stored total by reading it and writing it back. Unlike GetFullViewsCount, it ignores
// other types without logging, because SendAdFullyWatched calls it for every type.
void AnalyticsMediationAdsService::IncreaseFullViewsCount(AdType adType, int count)
{
    if (adType == AdType::RewardedVideo)
        SetRewardedVideoWatchedCount(RewardedVideoWatchedCount() + count);
    else if (adType == AdType::Interstitial)
        SetInterstitialWatchedCount(InterstitialWatchedCount() + count);
}

void AnalyticsMediationAdsService::AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter,
                                                   AdType adType)
{
    // Rejects null, and rejects the service itself, which would otherwise forward each report back
    // to itself.
    if (!adapter || adapter.get() == static_cast<IAnalyticsMediationAds*>(this))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Walks the flags up to InGameAds, the highest one handled, and stores the adapter under each
    // bit that is set. A new ad type with a higher bit needs this bound raised, or its adapters
    // are not registered.
    for (int bit = 1; bit <= static_cast<int>(AdType::InGameAds); bit <<= 1)
    {
        if ((static_cast<int>(adType) & bit) != 0)
            ads_[static_cast<AdType>(bit)].Add(adapter);
    }
}

// Takes the report as a pointer to an interface method, so one function serves all ad events. The
// call through the pointer is still virtual and reaches the adapter's own override.
void AnalyticsMediationAdsService::FanOut(Report report, const IMediationAdActionParams& params)
{
    std::vector<std::shared_ptr<IAnalyticsMediationAds>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Looks up the exact type from the parameters; with no adapters registered for it, the
        // report ends here.
        auto it = ads_.find(params.AdType());
        if (it == ads_.end())
            return;
        // The copy lets adapters run without the lock, so one that registers another adapter does
        // not deadlock. Additions made meanwhile miss this report.
        adapters = it->second.Snapshot();
    }
    for (const auto& adapter : adapters)
        ((*adapter).*report)(params);
}

// Start-up reports belong to no ad type, so every registered mediation gets them. The text is
// passed as views, so an adapter that keeps it must make its own copy.
void AnalyticsMediationAdsService::FanOut(MediationReport report, std::string_view mediation,
                                          std::string_view version)
{
    std::vector<std::shared_ptr<IAnalyticsAdMediations>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        adapters = mediations_.Snapshot();
    }
    for (const auto& adapter : adapters)
        ((*adapter).*report)(mediation, version);
}

void AnalyticsMediationAdsService::SendAdRequested(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdRequested, p);
}
void AnalyticsMediationAdsService::SendAdLoaded(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdLoaded, p);
}
void AnalyticsMediationAdsService::SendAdLoadFailed(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdLoadFailed, p);
}
void AnalyticsMediationAdsService::SendAdTryShow(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdTryShow, p);
}
void AnalyticsMediationAdsService::SendAdShow(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdShow, p);
}
void AnalyticsMediationAdsService::SendAdShowFailed(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdShowFailed, p);
}
void AnalyticsMediationAdsService::SendAdNeeded(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdNeeded, p);
}
void AnalyticsMediationAdsService::SendAdFullyWatched(const IMediationAdActionParams& p)
{
    // Raised first, so that milestone adapters count this view.
    IncreaseFullViewsCount(p.AdType(), 1);
    // With 4 views stored, adapters asking for the count during this call read 5. The count rises
    // even if no adapter is registered for the type.
    FanOut(&IAnalyticsMediationAds::SendAdFullyWatched, p);
}
void AnalyticsMediationAdsService::SendAdClosed(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdClosed, p);
}
void AnalyticsMediationAdsService::SendAdClicked(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdClicked, p);
}
void AnalyticsMediationAdsService::SendAdImpressionReceived(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdImpressionReceived, p);
}
void AnalyticsMediationAdsService::SendAdTryDestroy(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdTryDestroy, p);
}
void AnalyticsMediationAdsService::SendAdDestroy(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdDestroy, p);
}
void AnalyticsMediationAdsService::SendAdDestroyFailed(const IMediationAdActionParams& p)
{
    FanOut(&IAnalyticsMediationAds::SendAdDestroyFailed, p);
}

void AnalyticsMediationAdsService::SendMediationInit(std::string_view mediation, std::string_view version)
{
    FanOut(&IAnalyticsAdMediations::SendMediationInit, mediation, version);
}
void AnalyticsMediationAdsService::SendMediationInitSuccess(std::string_view mediation,
                                                            std::string_view version)
{
    FanOut(&IAnalyticsAdMediations::SendMediationInitSuccess, mediation, version);
}
void AnalyticsMediationAdsService::SendMediationInitFail(std::string_view mediation, std::string_view version)
{
    FanOut(&IAnalyticsAdMediations::SendMediationInitFail, mediation, version);
}

// Reaches only the mediations that passed the cast at registration; with none, the loop does
// nothing.
void AnalyticsMediationAdsService::FanOut(CustomReport report, const ICustomAdapterRequestAdData& data)
{
    std::vector<std::shared_ptr<IAnalyticsAdMediationsWithCustomAdapters>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        adapters = customMediations_.Snapshot();
    }
    // Runs on the caller's thread and in sequence, so the data reference has to stay valid just
    // until the last adapter returns.
    for (const auto& adapter : adapters)
        ((*adapter).*report)(data);
}

void AnalyticsMediationAdsService::SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& d)
{
    FanOut(&IAnalyticsAdMediationsWithCustomAdapters::SendCustomAdapterAdRequestStart, d);
}
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& d)
{
    FanOut(&IAnalyticsAdMediationsWithCustomAdapters::SendCustomAdapterAdRequestSuccess, d);
}
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& d)
{
    FanOut(&IAnalyticsAdMediationsWithCustomAdapters::SendCustomAdapterAdRequestFail, d);
}
// A timeout is a report of its own and does not trigger the fail report here.
void AnalyticsMediationAdsService::SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& d)
{
    FanOut(&IAnalyticsAdMediationsWithCustomAdapters::SendCustomAdapterAdRequestTimeout, d);
}

}  // namespace tarvel
