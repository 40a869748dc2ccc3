/*
 * Sends cross-promotion banner reports as events that share one set of parameters and a running
 * number. Each method gets the common fields from Parameters, adds its own if it has any, and
 * sends the result. Number is read by every event but advanced only by SendAdShow, so the order of
 * calls decides which number an event carries.
 */
#include "sdk/analytics/ads/AbstractAnalyticsCrossPromoBannerAdsWithCounters.h"

namespace tarvel
{

AbstractAnalyticsCrossPromoBannerAdsWithCounters::AbstractAnalyticsCrossPromoBannerAdsWithCounters(
    std::shared_ptr<IAnalytics> analytics)
    : Analytics(std::move(analytics))
{
}

// Copies Number as it stands at the call, so a later increment does not alter parameters already
// built.
JsonObject AbstractAnalyticsCrossPromoBannerAdsWithCounters::Parameters(
    const ICrossPromoAdActionParams& params) const
{
    return JsonObject{{"num", Number},
                      {"med", params.MediationName()},
                      {"placement", params.Placement()},
                      {"creative_id", params.CreativeId()},
                      {"source", params.SourceType()}};
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdVisibilityChanged(
    const ICrossPromoAdActionParams& params, bool visible)
{
    JsonObject parameters = Parameters(params);
    parameters.Set("visible", visible ? "on" : "off");
    Analytics->SendEvent("ad_banner_visible", &parameters, false);
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdShow(const ICrossPromoAdActionParams& params)
{
    const JsonObject parameters = Parameters(params);
    Analytics->SendEvent("ad_banner_show_cp", &parameters, false);
    // Raised after sending, so the first show carries 1. Events that follow carry 2, up to and
    // including the second show.
    ++Number;
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdClicked(const ICrossPromoAdActionParams& params)
{
    const JsonObject parameters = Parameters(params);
    // The click is the one event in this class sent with true as the last argument.
    Analytics->SendEvent("ad_banner_click", &parameters, true);
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdClosed(const ICrossPromoAdActionParams& params)
{
    const JsonObject parameters = Parameters(params);
    Analytics->SendEvent("ad_banner_hide_cp", &parameters, false);
}

void AbstractAnalyticsCrossPromoBannerAdsWithCounters::SendAdPlayError(
    const ICrossPromoAdActionParams& params)
{
    JsonObject parameters = Parameters(params);
    parameters.Set("retry", params.Retry());
    parameters.Set("error", params.ErrorMessage());
    Analytics->SendEvent("ad_banner_show_error_cp", &parameters, false);
}

}  // namespace tarvel
