// EventConfig: one vendor's blocklist of analytics event names. The name set is built at construction, as
// sends consult it from the watchdog thread and the main thread at once.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tarvel
{

class EventConfig
{
public:
    explicit EventConfig(std::vector<std::string> blockedEvents);

    const std::vector<std::string>& BlockedEvents() const { return blockedEvents_; }
    bool IsEventBlocked(std::string_view name) const;  // exact, letter case counts

    // The record of a JSON object with a "BlockedEvents" list of names; none when the member is missing.
    // Throws std::invalid_argument when the text is not such JSON.
    static std::optional<EventConfig> FromJson(const std::string& text);

private:
    std::vector<std::string> blockedEvents_;
    std::set<std::string, std::less<>> names_;
};

}  // namespace tarvel
