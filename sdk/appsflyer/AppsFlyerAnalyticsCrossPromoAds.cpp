/*
 * Turns a cross-promotion impression into the attribution SDK's text parameters, records it there,
 * and writes the same data to the event log.
 */
#include "sdk/appsflyer/AppsFlyerAnalyticsCrossPromoAds.h"

#include <string>

#include "engine/base/ProductInfo.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonObject.h"
#include "vendors/appsflyer/AppsFlyerNative.h"

namespace tarvel
{

vendors::AppsFlyerTextMap AppsFlyerAnalyticsCrossPromoAds::Parameters(const ICrossPromoAdActionParams& params,
                                                                      bool withCampaign)
{
    vendors::AppsFlyerTextMap parameters{{"af_adset", params.AdTypeName()},
                                         {"af_ad", params.CreativeName()},
                                         {"af_ad_id", params.CreativeId()}};
    // The order of the pairs is kept, so the campaign, when asked for, sits between the ad id and
    // the site id.
    if (withCampaign)
        parameters.emplace_back("af_campaign", params.CampaignName());
    parameters.emplace_back("af_siteid", std::string(engine::kProductName));
    return parameters;
}

void AppsFlyerAnalyticsCrossPromoAds::SendAdImpressionReceived(const ICrossPromoAdActionParams& params)
{
    AbstractAnalyticsCrossPromoAds::SendAdImpressionReceived(params);
    // The campaign is left out of the map because the SDK call takes it, like the promoted app's
    // id, as an argument of its own.
    const vendors::AppsFlyerTextMap parameters = Parameters(params, false);
    vendors::AppsFlyerNative::Sdk()->recordCrossPromoteImpression(params.PlatformAppId(),
                                                                  params.CampaignName(), parameters);
    // The log entry puts the two separate arguments back together with the map, so it shows
    // everything the SDK was given.
    JsonObject logged{{"af_appid", JsonValue(params.PlatformAppId())},
                      {"af_campaign", JsonValue(params.CampaignName())}};
    for (const auto& [key, value] : parameters)
        logged.Set(key, JsonValue(value));
    Tarvel::Logger().LogEvent("AppsFlyer", "af_cross_promotion_impression", logged);
}

}  // namespace tarvel
