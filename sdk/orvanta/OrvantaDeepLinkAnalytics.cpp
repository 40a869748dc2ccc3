/*
 * Filters deep links by the service that reported them, parses the link text as JSON and sends the
 * resulting object as one event. Text that fails to parse or is not an object is logged and goes
 * no further.
 */
#include "sdk/orvanta/OrvantaDeepLinkAnalytics.h"

#include <cctype>
#include <exception>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/core/utils/JsonUtility.h"
#include "sdk/orvanta/OrvantaConstants.h"

namespace tarvel
{

namespace
{
bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    // The cast matters because tolower is undefined for negative char values other than EOF.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}
}  // namespace

void OrvantaDeepLinkAnalytics::SendDeepLinkReceived(std::string_view serviceName, std::string_view deepLink)
{
    if (!EqualsIgnoringCase(serviceName, "appsflyer"))
        return;
    // Declared outside the try block so that it outlives it: properties is obtained from parsed
    // and must stay usable until SendEvent returns.
    JsonValue parsed;
    try
    {
        parsed = JsonUtility::Deserialize(deepLink);
    }
    catch (const std::exception& error)
    {
        Tarvel::Logger().LogError(std::string("OrvantaDeepLinkAnalytics: unreadable deep link: ") +
                                  error.what());
        return;
    }
    const JsonObject* properties = parsed.TryObject();
    // Valid JSON such as an array or a number parses without an exception, so it needs this second
    // check.
    if (!properties)
    {
        Tarvel::Logger().LogError("OrvantaDeepLinkAnalytics: the deep link is not a JSON object");
        return;
    }
    analytics_->SendEvent(OrvantaConstants::EventName::DeepLinkReceived, properties, false);
}

}  // namespace tarvel
