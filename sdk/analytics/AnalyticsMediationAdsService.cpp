/*
 * Passes each ad or mediation report on to the adapters registered for it. Registration fills one
 * ordered set of ad adapters per ad type, and a single set of mediation adapters for the start-up
 * reports. Every Send method hands FanOut a pointer to the interface method of the same name;
 * FanOut copies the matching adapters under the mutex, then calls that method on each in turn, on
 * the caller's thread. An adapter gets only the reports made after it was added.
 */
#include "sdk/analytics/AnalyticsMediationAdsService.h"

namespace tarvel
{

void AnalyticsMediationAdsService::AddAnalyticsAdMediations(
    std::shared_ptr<IAnalyticsAdMediations> mediations)
{
    // The service is itself an IAnalyticsAdMediations, so holding itself would make FanOut call
    // back into the same report without end.
    if (mediations.get() == static_cast<IAnalyticsAdMediations*>(this))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    mediations_.Add(std::move(mediations));
}

void AnalyticsMediationAdsService::AddAnalyticsAds(std::shared_ptr<IAnalyticsMediationAds> adapter,
                                                   AdType adType)
{
    // A null adapter would be dereferenced in FanOut, so it is turned away here, as is the service
    // itself.
    if (!adapter || adapter.get() == static_cast<IAnalyticsMediationAds*>(this))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // Splits the mask so that each key is one bit: a mask of 3 puts the adapter under 1, then
    // under 2. A mask of 0 adds nothing, and bits above InGameAds are ignored. The shared pointer
    // is copied, not moved, because several sets may need it.
    for (int bit = 1; bit <= static_cast<int>(AdType::InGameAds); bit <<= 1)
    {
        if ((static_cast<int>(adType) & bit) != 0)
            ads_[static_cast<AdType>(bit)].Add(adapter);
    }
}

void AnalyticsMediationAdsService::FanOut(Report report, const IMediationAdActionParams& params)
{
    std::vector<std::shared_ptr<IAnalyticsMediationAds>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = ads_.find(params.AdType());
        // Keys are single bits, so a report whose type combines several finds nothing. Using find
        // avoids storing an empty set for a type without adapters, as [] would.
        if (it == ads_.end())
            return;
        adapters = it->second.Snapshot();
    }
    // The lock is released by now: the mutex is not recursive, so an adapter that called back into
    // this service would otherwise deadlock. The copied shared pointers keep the adapters alive
    // meanwhile.
    for (const auto& adapter : adapters)
        ((*adapter).*report)(params);
}

// Start-up reports have no ad type, so no lookup is needed. Both views must stay valid until the
// last adapter returns.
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

}  // namespace tarvel
