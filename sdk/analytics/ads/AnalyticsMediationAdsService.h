// AnalyticsMediationAdsService: fans ad reports out per ad type, and mediation start-up reports to every
// mediation adapter, in the order the adapters were added; counts fully watched videos in the store.
#pragma once

#include <map>
#include <mutex>
#include <string_view>

#include "sdk/analytics/ads/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/core/InsertionOrderedSet.h"

namespace tarvel
{

// Holds ad, mediation and custom-adapter listeners in separate collections and repeats each
// incoming report to the matching one. A report method stands for one event, and the three FanOut
// overloads carry it on, told apart by the type of the method pointer they take. Ad reports are
// routed by ad type, while the other two kinds go by collection alone. Watched-video totals are
// not kept in a field, so the store stays their only source.
class AnalyticsMediationAdsService final : public IAnalyticsMediationAdsService
{
public:
    void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) override;
    void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) override;
    int GetFullViewsCount(AdType adType) override;

    // The totals live in the store under these exact strings; with a changed key the old total is
    // no longer found and counting starts over.
    static constexpr std::string_view kInterstitialVideoCountKey = "Tarvel.InterstitialVideoCount";
    static constexpr std::string_view kRewardedVideoCountKey = "Tarvel.RewardedVideoCount";
    // Read from the store on every access; written without a save.
    int InterstitialWatchedCount() const;
    void SetInterstitialWatchedCount(int value);
    int RewardedVideoWatchedCount() const;
    void SetRewardedVideoWatchedCount(int value);

    void SendAdRequested(const IMediationAdActionParams& params) override;
    void SendAdLoaded(const IMediationAdActionParams& params) override;
    void SendAdLoadFailed(const IMediationAdActionParams& params) override;
    void SendAdTryShow(const IMediationAdActionParams& params) override;
    void SendAdShow(const IMediationAdActionParams& params) override;
    void SendAdShowFailed(const IMediationAdActionParams& params) override;
    void SendAdNeeded(const IMediationAdActionParams& params) override;
    // An adapter may call GetFullViewsCount while handling this report and must find this view
    // included, so the count goes up before the fan-out: after 4 earlier rewarded views it reads
    // 5.
    void SendAdFullyWatched(const IMediationAdActionParams& params) override;
    void SendAdClosed(const IMediationAdActionParams& params) override;
    void SendAdClicked(const IMediationAdActionParams& params) override;
    void SendAdImpressionReceived(const IMediationAdActionParams& params) override;
    void SendAdTryDestroy(const IMediationAdActionParams& params) override;
    void SendAdDestroy(const IMediationAdActionParams& params) override;
    void SendAdDestroyFailed(const IMediationAdActionParams& params) override;

    void SendMediationInit(std::string_view mediation, std::string_view version) override;
    void SendMediationInitSuccess(std::string_view mediation, std::string_view version) override;
    void SendMediationInitFail(std::string_view mediation, std::string_view version) override;

    void SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data) override;
    void SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data) override;

private:
    void IncreaseFullViewsCount(AdType adType, int count);
    using CustomReport =
        void (IAnalyticsAdMediationsWithCustomAdapters::*)(const ICustomAdapterRequestAdData&);
    void FanOut(CustomReport report, const ICustomAdapterRequestAdData& data);

    using Report = void (IAnalyticsMediationAds::*)(const IMediationAdActionParams&);
    // The pointer names a method of the interface, for example
    // &IAnalyticsMediationAds::SendAdShow, and calling through it still dispatches virtually to
    // the adapter's own override.
    void FanOut(Report report, const IMediationAdActionParams& params);
    using MediationReport = void (IAnalyticsAdMediations::*)(std::string_view, std::string_view);
    void FanOut(MediationReport report, std::string_view mediation, std::string_view version);

    // Not recursive: a thread that holds it and re-enters a locking method deadlocks, which
    // matters because adapters can call back into the service during a report.
    std::mutex mutex_;
    // An adapter added for two ad types sits in two sets, yet a report has one type and reaches it
    // once.
    std::map<AdType, InsertionOrderedSet<IAnalyticsMediationAds>> ads_;
    InsertionOrderedSet<IAnalyticsAdMediations> mediations_;
    // Kept apart from mediations_ because the two interfaces are unrelated types; an adapter that
    // implements both is in both collections.
    InsertionOrderedSet<IAnalyticsAdMediationsWithCustomAdapters> customMediations_;
};

}  // namespace tarvel
