/*
 * Turns each remote-configuration report into one named event on the shared IAnalytics object.
 * Every event carries the source; responses and updates add the configuration as a nested object,
 * and errors add the error type. All pass false as the last argument of SendEvent, where the
 * conversion and user-info reports pass true.
 */
#include "sdk/analytics/remoteconfig/AbstractRemoteConfigAnalytics.h"

#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

void AbstractRemoteConfigAnalytics::SendFilterTestEvent(std::string_view source)
{
    const JsonObject properties{{"source", JsonValue(source)}};
    // properties is a local passed by address, so the pointer is valid only during this call.
    Analytics->SendEvent("test_event", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesRequested(std::string_view source)
{
    const JsonObject properties{{"source", JsonValue(source)}};
    Analytics->SendEvent("remote_config_request", &properties, false);
}

namespace
{

JsonObject ConfigParams(const IRemoteConfigAnalytics::Parameters& parameters)
{
    // Builds the nested "config_params" object. Values go in as the text they hold, with no
    // parsing here, and an empty map gives an empty object, so the key is present even then.
    JsonObject params;
    for (const auto& [key, value] : parameters)
        params[key] = JsonValue(value);
    return params;
}

}  // namespace

void AbstractRemoteConfigAnalytics::SendRemotesResponse(std::string_view source,
                                                        const Parameters& configParams)
{
    const JsonObject properties{{"source", JsonValue(source)},
                                {"config_params", JsonValue(ConfigParams(configParams))}};
    Analytics->SendEvent("remote_config_response", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesResponseError(std::string_view source,
                                                             std::string_view errorType)
{
    const JsonObject properties{{"source", JsonValue(source)}, {"error_type", JsonValue(errorType)}};
    Analytics->SendEvent("remote_config_response_error", &properties, false);
}

void AbstractRemoteConfigAnalytics::SendRemotesUpdate(std::string_view source, const Parameters& configParams)
{
    const JsonObject properties{{"source", JsonValue(source)},
                                {"config_params", JsonValue(ConfigParams(configParams))}};
    Analytics->SendEvent("remote_config_update", &properties, false);
}

}  // namespace tarvel
