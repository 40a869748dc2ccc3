/*
 * Turns mediation start-up and custom adapter requests into named events with JSON parameters and
 * sends them through the analytics object given at construction. The start-up reports share
 * SendInit and differ only in event name. The custom adapter reports start from RequestParameters,
 * add what is known at that stage, and put the ad type into the event name with GetAdEventName.
 */
#include "sdk/analytics/ads/AbstractAnalyticsAdMediations.h"

#include "sdk/core/utils/ConvertUtility.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

namespace
{

// The keys are shared by the events below, so changing one renames that parameter in each event
// that uses it.
constexpr const char* kMediationParameter = "med";
constexpr const char* kAdapterParameter = "adapter";
constexpr const char* kTimeParameter = "time";
constexpr const char* kErrorCodeParameter = "errcode";
constexpr const char* kErrorMessageParameter = "errtext";
constexpr const char* kVersionParameter = "ver";

JsonObject RequestParameters(const ICustomAdapterRequestAdData& data)
{
    return JsonObject{{kMediationParameter, data.Mediation()}, {kAdapterParameter, data.Adapter()}};
}

}  // namespace

// Inside the parentheses the name means the parameter, outside them the member. The pointer must
// not be null, as the Send methods use it without a check.
AbstractAnalyticsAdMediations::AbstractAnalyticsAdMediations(std::shared_ptr<IAnalytics> analytics)
    : analytics(std::move(analytics))
{
}

// For "custom_ad_{0}_request" and Interstitial, the placeholder is found at index 10 and its three
// characters are replaced, giving "custom_ad_inter_request". Only the first {0} is replaced, and a
// template without one comes back unchanged.
std::string AbstractAnalyticsAdMediations::GetAdEventName(std::string_view eventTemplate, AdType adType)
{
    // Stays in place for a value that is not exactly one of the four types, such as a combination
    // of them.
    std::string_view name = "unknown";
    switch (adType)
    {
        case AdType::RewardedVideo:
            name = "reward";
            break;
        case AdType::Interstitial:
            name = "inter";
            break;
        case AdType::Banner:
            name = "banner";
            break;
        case AdType::InGameAds:
            name = "ingameads";
            break;
        default:
            break;
    }
    std::string result(eventTemplate);
    if (const size_t at = result.find("{0}"); at != std::string::npos)
        result.replace(at, 3, name);
    return result;
}

void AbstractAnalyticsAdMediations::SendInit(std::string_view eventName, std::string_view mediation,
                                             std::string_view version)
{
    const JsonObject parameters{{kMediationParameter, std::string(mediation)},
                                {kVersionParameter, std::string(version)}};
    // The parameters are passed by address and live only until this method returns.
    analytics->SendEvent(eventName, &parameters, false);
}

void AbstractAnalyticsAdMediations::SendMediationInit(std::string_view mediation, std::string_view version)
{
    SendInit("med_sdk_init", mediation, version);
}

void AbstractAnalyticsAdMediations::SendMediationInitSuccess(std::string_view mediation,
                                                             std::string_view version)
{
    SendInit("med_sdk_init_success", mediation, version);
}

void AbstractAnalyticsAdMediations::SendMediationInitFail(std::string_view mediation,
                                                          std::string_view version)
{
    SendInit("med_sdk_init_error", mediation, version);
}

// The request has no outcome yet, so only the mediation and adapter are sent.
void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestStart(const ICustomAdapterRequestAdData& data)
{
    const JsonObject parameters = RequestParameters(data);
    analytics->SendEvent(GetAdEventName("custom_ad_{0}_request", data.AdType()), &parameters, false);
}

void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestSuccess(const ICustomAdapterRequestAdData& data)
{
    JsonObject parameters = RequestParameters(data);
    // The elapsed time goes through the invariant conversion, so its form does not depend on the
    // device's locale.
    parameters.Set(kTimeParameter, ConvertUtility::ToStringInvariant(data.Time(), 2, true));
    ConvertUtility::Add(parameters, data.Data(), true);
    analytics->SendEvent(GetAdEventName("custom_ad_{0}_response", data.AdType()), &parameters, false);
}

void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestFail(const ICustomAdapterRequestAdData& data)
{
    JsonObject parameters = RequestParameters(data);
    parameters.Set(kTimeParameter, ConvertUtility::ToStringInvariant(data.Time(), 2, true));
    ConvertUtility::Add(parameters, data.Data(), true);
    // The error fields are set after the adapter's own data is added; keep this order, as that
    // data could hold the same keys.
    parameters.Set(kErrorCodeParameter, data.ErrorCode());
    parameters.Set(kErrorMessageParameter, data.ErrorMessage());
    analytics->SendEvent(GetAdEventName("custom_ad_{0}_response_error", data.AdType()), &parameters, false);
}

// A timeout has neither adapter data nor error fields: the event name itself tells what happened.
void AbstractAnalyticsAdMediations::SendCustomAdapterAdRequestTimeout(const ICustomAdapterRequestAdData& data)
{
    JsonObject parameters = RequestParameters(data);
    parameters.Set(kTimeParameter, ConvertUtility::ToStringInvariant(data.Time(), 2, true));
    analytics->SendEvent(GetAdEventName("custom_ad_{0}_response_timeout", data.AdType()), &parameters, false);
}

}  // namespace tarvel
