/*
 * Merges a source's name and its attribution data into one flat object and sends it under event
 * and parameter names that a subclass may override.
 */
#include "sdk/analytics/user/AbstractAnalyticsConversion.h"

namespace tarvel
{

AbstractAnalyticsConversion::AbstractAnalyticsConversion(std::shared_ptr<IAnalytics> analytics)
    : analytics(std::move(analytics))
{
}

void AbstractAnalyticsConversion::SendConversion(std::string_view serviceName, const JsonObject& data)
{
    JsonObject properties;
    properties.Set(ServiceParameter(), std::string(serviceName));
    for (const auto& [key, value] : data)
        properties.Set(key, value);
    analytics->SendEvent(ConversionEventName(), &properties, true);
}

}  // namespace tarvel
