/*
 * Gates each event before the vendor call: SendEvent asks ShouldSendEvent, which rejects blank
 * names first and then consults the vendor's filter. A rejected event is logged and dropped, with
 * no error returned to the caller.
 */
#include "sdk/analytics/core/AbstractAnalyticsService.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{
// An empty name counts as blank too, since all_of is true for an empty range.
bool IsBlank(std::string_view name)
{
    // The cast is required: isspace has undefined behaviour for negative values, which a plain
    // char of a non-ASCII name can hold.
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}
}  // namespace

void AbstractAnalyticsService::SendEvent(std::string_view name, const JsonObject* properties, bool force)
{
    if (ShouldSendEvent(name))
        SendEventToService(name, properties, force);
}

bool AbstractAnalyticsService::ShouldSendEvent(std::string_view name)
{
    if (IsBlank(name))
    {
        Tarvel::Logger().LogError(ServiceName() + " : has empty event name");
        return false;
    }
    // The local pointer keeps the filter alive during the check. No filter means every non-blank
    // name passes.
    const std::shared_ptr<const IEventFilter> filter = EventFilter();
    if (filter && !filter->CanSendEvent(name))
    {
        Tarvel::Logger().LogInfo(ServiceName() + " : " + std::string(name) + " was blocked by filter");
        return false;
    }
    return true;
}

}  // namespace tarvel
