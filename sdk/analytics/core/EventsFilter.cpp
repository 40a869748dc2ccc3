/*
 * Builds a blocklist from names and answers whether an event may be sent.
 */
#include "sdk/analytics/core/EventsFilter.h"

namespace tarvel
{

EventsFilter::EventsFilter(const std::vector<std::string>& blockedEvents)
{
    for (const std::string& name : blockedEvents)
    {
        // Input a, b, a is kept as a, b.
        if (blocked_.insert(name).second)
            ordered_.push_back(name);
    }
}

bool EventsFilter::CanSendEvent(std::string_view name) const
{
    return blocked_.find(name) == blocked_.end();
}

}  // namespace tarvel
