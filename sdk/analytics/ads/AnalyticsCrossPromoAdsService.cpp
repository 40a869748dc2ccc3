/*
 * Keeps a list of adapters for each ad type and passes every cross-promotion report to the list
 * matching the report's type. Registration and lookup share one mutex, but adapters are called on
 * a copied list after it is released. A report whose type has no list is dropped silently.
 */
#include "sdk/analytics/ads/AnalyticsCrossPromoAdsService.h"

namespace tarvel
{

void AnalyticsCrossPromoAdsService::AddAnalyticsCrossPromoAds(
    std::shared_ptr<IAnalyticsCrossPromoAds> adapter, AdType adType)
{
    // Registering the service with itself would make each report call itself without end. The cast
    // gives both pointers the same interface type for the comparison.
    if (!adapter || adapter.get() == static_cast<IAnalyticsCrossPromoAds*>(this))
        return;
    std::lock_guard<std::mutex> lock(mutex_);
    // The ad type is treated as a set of flags: a value with two bits set adds the adapter to two
    // lists.
    for (int bit = 1; bit <= static_cast<int>(AdType::InGameAds); bit <<= 1)
    {
        if ((static_cast<int>(adType) & bit) != 0)
            ads_[static_cast<AdType>(bit)].Add(adapter);
    }
}

void AnalyticsCrossPromoAdsService::AddAnalyticsAdMediations(
    std::shared_ptr<IAnalyticsAdMediations> mediations)
{
    std::lock_guard<std::mutex> lock(mutex_);
    mediations_.Add(std::move(mediations));
}

size_t AnalyticsCrossPromoAdsService::AdapterCount(AdType adType) const
{
    std::lock_guard<std::mutex> lock(mutex_);
    // Uses find rather than indexing, so asking about an unknown type creates no empty list.
    auto it = ads_.find(adType);
    return it == ads_.end() ? 0 : it->second.Count();
}

template <class Call>
void AnalyticsCrossPromoAdsService::FanOut(const ICrossPromoAdActionParams& params, Call call)
{
    std::vector<std::shared_ptr<IAnalyticsCrossPromoAds>> adapters;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Keys are single bits, so a report carrying a combined type matches no list.
        auto it = ads_.find(params.AdType());
        if (it == ads_.end())
            return;
        // Copying the shared pointers keeps the adapters alive during the calls and lets an
        // adapter register another one without deadlock; the newcomer gets the next report.
        adapters = it->second.Snapshot();
    }
    for (const auto& adapter : adapters)
        call(*adapter);
}

void AnalyticsCrossPromoAdsService::SendAdVisibilityChanged(const ICrossPromoAdActionParams& p, bool visible)
{
    // Capturing by reference is sound because FanOut finishes all calls before it returns.
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdVisibilityChanged(p, visible); });
}
void AnalyticsCrossPromoAdsService::SendAdClicked(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdClicked(p); });
}
void AnalyticsCrossPromoAdsService::SendAdShow(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdShow(p); });
}
void AnalyticsCrossPromoAdsService::SendAdImpressionReceived(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdImpressionReceived(p); });
}
void AnalyticsCrossPromoAdsService::SendAdClosed(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdClosed(p); });
}
void AnalyticsCrossPromoAdsService::SendAdPlayError(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdPlayError(p); });
}
void AnalyticsCrossPromoAdsService::SendAdLoadingTimeout(const ICrossPromoAdActionParams& p)
{
    FanOut(p, [&](IAnalyticsCrossPromoAds& a) { a.SendAdLoadingTimeout(p); });
}

}  // namespace tarvel
