// IEventFilter: decides per event name whether a vendor may receive an analytics event.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarvel
{

class IEventFilter
{
public:
    virtual ~IEventFilter() = default;

    virtual bool CanSendEvent(std::string_view name) const = 0;
    virtual std::vector<std::string> GetBlockedEvents() const = 0;
};

}  // namespace tarvel
