// AnalyticsMediationAdsService: fans ad reports out per ad type, and mediation start-up reports to every
// mediation adapter, in the order the adapters were added.
#pragma once

#include <map>
#include <mutex>

#include "sdk/analytics/IAnalyticsMediationAdsService.h"
#include "sdk/analytics/InsertionOrderedSet.h"

namespace tarvel
{

// Implements the same interfaces as its adapters, so callers report to the service as if it were a
// single vendor adapter.
class AnalyticsMediationAdsService final : public IAnalyticsMediationAdsService
{
public:
    void AddAnalyticsAdMediations(std::shared_ptr<IAnalyticsAdMediations> mediations) override;
    // adType is a mask here, whereas a report's params must name one type to find its adapters.
    void AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter, AdType adType) override;

    void SendAdRequested(const IMediationAdActionParams& params) override;
    void SendAdLoaded(const IMediationAdActionParams& params) override;
    void SendAdLoadFailed(const IMediationAdActionParams& params) override;
    void SendAdTryShow(const IMediationAdActionParams& params) override;
    void SendAdShow(const IMediationAdActionParams& params) override;
    void SendAdShowFailed(const IMediationAdActionParams& params) override;
    void SendAdNeeded(const IMediationAdActionParams& params) override;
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

private:
    using Report = void (IAnalyticsMediationAds::*)(const IMediationAdActionParams&);
    // params.AdType() picks the set to call. Sharing one body between the ad reports keeps the
    // locking in one place.
    void FanOut(Report report, const IMediationAdActionParams& params);
    using MediationReport = void (IAnalyticsAdMediations::*)(std::string_view, std::string_view);
    // The type of the method pointer chooses between the two overloads.
    void FanOut(MediationReport report, std::string_view mediation, std::string_view version);

    // Guards ads_ and mediations_; held while adapters are added or copied out, never while one
    // runs.
    std::mutex mutex_;
    // Keyed by a single ad type bit. An adapter added for two types sits in two sets, yet gets a
    // report once, since a report looks up one key.
    std::map<AdType, InsertionOrderedSet<IAnalyticsMediationAds>> ads_;
    // Separate from ads_: an object that implements both interfaces must be added to each to get
    // both kinds of report.
    InsertionOrderedSet<IAnalyticsAdMediations> mediations_;
};

}  // namespace tarvel
