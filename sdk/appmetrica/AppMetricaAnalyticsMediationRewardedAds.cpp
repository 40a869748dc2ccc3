/*
 * Lets the counting base class handle rewarded ad impressions and show attempts, then flushes
 * AppMetrica. Flushing before the base call would leave out anything that call reports.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsMediationRewardedAds.h"

#include "sdk/appmetrica/AppMetricaUtility.h"

namespace tarvel
{

void AppMetricaAnalyticsMediationRewardedAds::SendAdImpressionReceived(const IMediationAdActionParams& params)
{
    AbstractAnalyticsMediationRewardedAdsWithCounters::SendAdImpressionReceived(params);
    AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsMediationRewardedAds::SendAdTryShow(const IMediationAdActionParams& params)
{
    AbstractAnalyticsMediationRewardedAdsWithCounters::SendAdTryShow(params);
    AppMetricaUtility::ForceSendEvents();
}

}  // namespace tarvel
