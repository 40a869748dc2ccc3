/*
 * Turns each step of a remote config exchange, from request to response, error and update, into
 * one named analytics event with the source as a property. Every method builds its properties and
 * sends them through Analytics, which must be set beforehand because it is used without a check.
 */
#include "sdk/analytics/AbstractRemoteConfigAnalytics.h"

#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

void AbstractRemoteConfigAnalytics::SendFilterTestEvent(std::string_view source)
{
    const JsonObject properties{{"source", JsonValue(source)}};
    // The properties are a local object passed by pointer, so the pointer is good only until this
    // method returns. The same holds for the sends below.
    Analytics->SendEvent("test_event", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesRequested(std::string_view source)
{
    const JsonObject properties{{"source", JsonValue(source)}};
    Analytics->SendEvent("remote_config_request", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesResponse(std::string_view source,
                                                        std::string_view configParams)
{
    // The parameters go in as a single value and are not parsed here.
    const JsonObject properties{{"source", JsonValue(source)}, {"config_params", JsonValue(configParams)}};
    Analytics->SendEvent("remote_config_response", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesResponseError(std::string_view source,
                                                             std::string_view errorType)
{
    const JsonObject properties{{"source", JsonValue(source)}, {"error_type", JsonValue(errorType)}};
    Analytics->SendEvent("remote_config_response_error", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesUpdate(std::string_view source, std::string_view configParams)
{
    const JsonObject properties{{"source", JsonValue(source)}, {"config_params", JsonValue(configParams)}};
    Analytics->SendEvent("remote_config_update", &properties, false);
}

}  // namespace tarvel
