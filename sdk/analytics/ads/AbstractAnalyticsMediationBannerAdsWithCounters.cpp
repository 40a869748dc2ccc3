/*
 * Replaces the close-based counting with load-based counting for banners: a successful load
 * reports the current number and then starts the next one. Impressions look back one step to match
 * their load, and show and close both become a visibility event without counters. Failed loads and
 * clicks keep the inherited handling.
 */
#include "sdk/analytics/ads/AbstractAnalyticsMediationBannerAdsWithCounters.h"

namespace tarvel
{

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdRequested(const IMediationAdActionParams& params)
{
    Send(RequestedEventName(), CreateParameters(params, false, true, false));
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdLoaded(const IMediationAdActionParams& params)
{
    JsonObject parameters = CreateParameters(params, false, true, true);
    parameters.Set(NumberParameter(), Number());
    parameters.Set(RetryParameter(), Retry());
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    Send(LoadedEventName(), parameters);
    // Must follow the send. After two failures the first load reports number 1 and retry 2, then
    // leaves 2 and 0, and its impressions report 2 - 1 = 1.
    SetRetry(0);
    SetNumber(Number() + 1);
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdImpressionReceived(
    const IMediationAdActionParams& params)
{
    // The number already advanced on the load this impression belongs to.
    JsonObject parameters = CreateParameters(params, true, true, false);
    parameters.Set(NumberParameter(), Number() - 1);
    parameters.Set(CreativeIdParameter(), params.CreativeId());
    Send(ImpressionEventName(), parameters);
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendVisibility(const IMediationAdActionParams& params,
                                                                     bool visible)
{
    // Built directly, so it carries just the state and the placement, with no mediation name.
    const JsonObject parameters{{VisibilityParameter(), visible ? "on" : "off"},
                                {PlacementParameter(), params.Placement()}};
    Send(visible ? ShowEventName() : ClosedEventName(), parameters);
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdShow(const IMediationAdActionParams& params)
{
    SendVisibility(params, true);
}

void AbstractAnalyticsMediationBannerAdsWithCounters::SendAdClosed(const IMediationAdActionParams& params)
{
    SendVisibility(params, false);
}

}  // namespace tarvel
