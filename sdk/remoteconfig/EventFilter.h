// EventFilter: the analytics filter of one vendor over its EventConfig; without a config all events pass.
#pragma once

#include <optional>

#include "sdk/analytics/core/IEventFilter.h"
#include "sdk/remoteconfig/EventConfig.h"

namespace tarvel
{

class EventFilter : public IEventFilter
{
public:
    explicit EventFilter(std::optional<EventConfig> config);  // none: an error log, everything passes

    bool CanSendEvent(std::string_view name) const override;
    std::vector<std::string> GetBlockedEvents() const override;

private:
    std::optional<EventConfig> config_;
};

}  // namespace tarvel
