/*
 * Answers whether one vendor may send an analytics event by asking an optional blocklist; when
 * there is none, the constructor logs an error and both queries behave as if the list were empty.
 */
#include "sdk/remoteconfig/EventFilter.h"

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

EventFilter::EventFilter(std::optional<EventConfig> config) : config_(std::move(config))
{
    if (!config_)
        Tarvel::Logger().LogError("Events config is null. You should not create empty filter");
}

bool EventFilter::CanSendEvent(std::string_view name) const
{
    return !config_ || !config_->IsEventBlocked(name);
}

std::vector<std::string> EventFilter::GetBlockedEvents() const
{
    return config_ ? config_->BlockedEvents() : std::vector<std::string>{};
}

}  // namespace tarvel
