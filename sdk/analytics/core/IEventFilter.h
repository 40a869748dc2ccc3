// IEventFilter: a vendor's blocklist of event names.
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
