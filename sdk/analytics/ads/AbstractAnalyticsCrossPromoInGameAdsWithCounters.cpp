/*
 * Sends cross-promotion in-game ad reports as events with common parameters and a number that
 * moves on with each show. Parameters supplies the shared fields, and the timeout and error
 * reports add retry details to them. Only SendAdShow changes Number; the other reports just read
 * it.
 */
#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoInGameAdsWithCounters.h"

namespace tarvel
{

AbstractAnalyticsCrossPromoInGameAdsWithCounters::AbstractAnalyticsCrossPromoInGameAdsWithCounters(
    std::shared_ptr<IAnalytics> analytics)
    : Analytics(std::move(analytics))
{
}

JsonObject AbstractAnalyticsCrossPromoInGameAdsWithCounters::Parameters(
    const ICrossPromoAdActionParams& params) const
{
    return JsonObject{{"num", Number},
                      {"med", params.MediationName()},
                      {"placement", params.Placement()},
                      {"creative_id", params.CreativeId()},
                      {"source", params.SourceType()}};
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdVisibilityChanged(
    const ICrossPromoAdActionParams& params, bool visible)
{
    JsonObject parameters = Parameters(params);
    // Sent as the text "on" or "off", not as a JSON boolean.
    parameters.Set("visible", visible ? "on" : "off");
    Analytics->SendEvent("ad_ingameads_visible", &parameters, false);
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdShow(const ICrossPromoAdActionParams& params)
{
    // The parameters must be built before the increment below, or the first show would go out as
    // 2. A visibility change before that show carries 1 too, and one after it carries 2.
    const JsonObject parameters = Parameters(params);
    Analytics->SendEvent("ad_ingameads_show_cp", &parameters, false);
    ++Number;
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdClicked(const ICrossPromoAdActionParams& params)
{
    const JsonObject parameters = Parameters(params);
    // Unlike the other events of this class, the click passes true as the last argument.
    Analytics->SendEvent("ad_ingameads_click", &parameters, true);
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdLoadingTimeout(
    const ICrossPromoAdActionParams& params)
{
    JsonObject parameters = Parameters(params);
    // A timeout carries the limit where a play error carries a message; both carry the retry
    // value, and neither advances Number.
    parameters.Set("retry", params.Retry());
    parameters.Set("timeout", params.Timeout());
    Analytics->SendEvent("ad_ingameads_timeout_cp", &parameters, false);
}

void AbstractAnalyticsCrossPromoInGameAdsWithCounters::SendAdPlayError(
    const ICrossPromoAdActionParams& params)
{
    JsonObject parameters = Parameters(params);
    parameters.Set("retry", params.Retry());
    parameters.Set("error", params.ErrorMessage());
    Analytics->SendEvent("ad_ingameads_show_error_cp", &parameters, false);
}

}  // namespace tarvel
