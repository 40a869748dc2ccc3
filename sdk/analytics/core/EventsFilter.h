// EventsFilter: a fixed blocklist; names compare exactly (case matters) and duplicates collapse.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/core/IEventFilter.h"

namespace tarvel
{

class EventsFilter final : public IEventFilter
{
public:
    explicit EventsFilter(const std::vector<std::string>& blockedEvents);

    bool CanSendEvent(std::string_view name) const override;
    // In first-seen order, each name once.
    std::vector<std::string> GetBlockedEvents() const override { return ordered_; }

private:
    std::set<std::string, std::less<>> blocked_;
    std::vector<std::string> ordered_;
};

}  // namespace tarvel
