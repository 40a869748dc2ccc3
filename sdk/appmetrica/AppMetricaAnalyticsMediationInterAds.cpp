/*
 * Passes ad impressions and show attempts to the counting base class, then flushes AppMetrica. The
 * flush comes last so that it can cover whatever the base call has just reported.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsMediationInterAds.h"

#include "sdk/appmetrica/AppMetricaUtility.h"

namespace tarvel
{

void AppMetricaAnalyticsMediationInterAds::SendAdImpressionReceived(const IMediationAdActionParams& params)
{
    AbstractAnalyticsMediationInterAdsWithCounters::SendAdImpressionReceived(params);
    AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsMediationInterAds::SendAdTryShow(const IMediationAdActionParams& params)
{
    AbstractAnalyticsMediationInterAdsWithCounters::SendAdTryShow(params);
    AppMetricaUtility::ForceSendEvents();
}

}  // namespace tarvel
