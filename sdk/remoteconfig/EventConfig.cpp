/*
 * Reads a filter's blocked event names from JSON and answers whether a name is among them.
 * FromJson returns nullopt when the list is absent or null, and throws std::invalid_argument for
 * malformed text or a wrong shape; an empty list gives a config that blocks nothing.
 */
#include "sdk/remoteconfig/EventConfig.h"

#include <stdexcept>

#include <nlohmann/json.hpp>

namespace tarvel
{

// The set is filled from the member, as the parameter has been moved from; blockedEvents_ must
// therefore be declared before names_.
EventConfig::EventConfig(std::vector<std::string> blockedEvents)
    : blockedEvents_(std::move(blockedEvents)), names_(blockedEvents_.begin(), blockedEvents_.end())
{
}

bool EventConfig::IsEventBlocked(std::string_view name) const
{
    return names_.find(name) != names_.end();
}

std::optional<EventConfig> EventConfig::FromJson(const std::string& text)
{
    nlohmann::json json;
    try
    {
        json = nlohmann::json::parse(text);
    }
    catch (const nlohmann::json::exception& failure)
    {
        // Rethrown as the type used for shape errors, so callers need not know the JSON library.
        throw std::invalid_argument(failure.what());
    }
    if (!json.is_object())
        throw std::invalid_argument("a filter must be a JSON object");
    auto member = json.find("BlockedEvents");
    if (member == json.end() || member->is_null())
        return std::nullopt;
    if (!member->is_array())
        throw std::invalid_argument("\"BlockedEvents\" must be a list of names");
    std::vector<std::string> names;
    for (const nlohmann::json& name : *member)
    {
        if (!name.is_string())
            throw std::invalid_argument("\"BlockedEvents\" must be a list of names");
        names.push_back(name.get<std::string>());
    }
    return EventConfig(std::move(names));
}

}  // namespace tarvel
