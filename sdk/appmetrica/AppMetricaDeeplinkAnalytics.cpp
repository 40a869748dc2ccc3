/*
 * Forwards deep links from one named source as an analytics event, using the link's JSON fields as
 * properties when it has any and the raw text otherwise.
 */
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"

#include <algorithm>
#include <cctype>

#include "sdk/appmetrica/AppMetricaConstants.h"
#include "sdk/core/utils/JsonUtility.h"

namespace tarvel
{

void AppMetricaDeeplinkAnalytics::SendDeepLinkReceived(std::string_view serviceName,
                                                       std::string_view deepLink)
{
    constexpr std::string_view kSource = "appsflyer";
    const bool fromSource =
        serviceName.size() == kSource.size() &&
        std::equal(serviceName.begin(), serviceName.end(), kSource.begin(),
                   [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    if (!fromSource)
        return;
    JsonObject properties;
    try
    {
        JsonValue parsed = JsonUtility::Deserialize(deepLink);
        if (parsed.GetType() == JsonValue::Type::Object)
            properties = parsed.AsObject();
    }
    catch (const std::exception&)
    {
    }
    // Covers text that is not JSON, is not an object or is "{}". An empty link still sends the
    // event, without properties.
    if (properties.Empty() && !deepLink.empty())
        properties.Set("deep_link", std::string(deepLink));
    analytics_->SendEvent(AppMetricaConstants::EventName::DeepLinkReceived, &properties, false);
}

}  // namespace tarvel
