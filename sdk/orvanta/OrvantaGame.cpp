/*
 * Builds the property sets for level and screen events and sends them to the in-house analytics.
 * Level start and completion go through the base class, which gets its event names from the
 * overrides here, while level continue and the screen events are sent directly. Caller data is
 * merged in without replacing the keys already set.
 */
#include "sdk/orvanta/OrvantaGame.h"

#include <algorithm>
#include <cctype>

#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/orvanta/OrvantaConstants.h"

namespace tarvel
{

using Names = OrvantaConstants::EventName;
using Params = OrvantaConstants::ParameterName;

OrvantaGame::OrvantaGame(std::shared_ptr<IAnalyticsGameService> gameService,
                         std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsGame(std::move(gameService), std::move(analytics), AnalyticsOverridableModule::Orvanta)
{
}

std::string OrvantaGame::LevelStartEventName() const
{
    return std::string(Names::LevelStart);
}
std::string OrvantaGame::LevelCompleteEventName() const
{
    return std::string(Names::LevelFinish);
}
std::string OrvantaGame::LevelFailEventName() const
{
    return std::string(Names::LevelFail);
}

// Builds the level's own keys first, then adds the caller's. For level 7 with data holding
// level_id and mode, mode is added, while the passed level_id is dropped with an error log.
JsonObject OrvantaGame::LevelProperties(int level, std::string_view levelId, const JsonObject* data)
{
    // An empty id also counts as blank, since all_of is true for an empty range. Level 7 with id
    // "" or "  " is sent with level_id "7", as text, beside the number 7 in level_number.
    const bool blank = std::all_of(levelId.begin(), levelId.end(),
                                   [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
    JsonObject properties{
        {std::string(Params::LevelNumber), JsonValue(level)},
        {std::string(Params::LevelId), JsonValue(blank ? std::to_string(level) : std::string(levelId))}};
    if (!data)
        return properties;
    for (const auto& [key, value] : *data)
    {
        if (properties.Contains(key))
        {
            Tarvel::Logger().LogError("OrvantaGame already contain key " + key);
            continue;
        }
        properties.Set(key, value);
    }
    return properties;
}

void OrvantaGame::NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data)
{
    const JsonObject properties = LevelProperties(level, levelId, data);
    // The base class gets the merged set in place of data, but the levelId argument as the caller
    // gave it, blank or not. The set is a local, so the pointer is valid only during this call.
    AbstractAnalyticsGame::NotifyLevelStart(level, levelId, &properties);
}

void OrvantaGame::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                       const JsonObject* data)
{
    const JsonObject properties = LevelProperties(level, levelId, data);
    AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
}

void OrvantaGame::NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data)
{
    const JsonObject properties = LevelProperties(level, levelId, data);
    // Sent under its own event name without passing through the base class's level handling.
    Analytics().SendEvent(Names::LevelContinue, &properties, false);
}

void OrvantaGame::WarnMissingLevel(std::string_view method, std::string_view screen)
{
    // Only these three screens are expected to carry a level; for others a missing one passes
    // silently. It is just a warning, and the event is still sent.
    if (screen == "game" || screen == "win" || screen == "lose")
        Tarvel::Logger().LogWarning(std::string(method) + ": Please pass level argument for " +
                                    std::string(screen) + " screen!");
}

namespace
{
// Unlike LevelProperties, it drops a clashing key without logging it.
void MergeKeepingExisting(JsonObject& properties, const JsonObject* data)
{
    if (!data)
        return;
    for (const auto& [key, value] : *data)
        if (!properties.Contains(key))
            properties.Set(key, value);
}
}  // namespace

void OrvantaGame::SendScreenShow(std::string_view screen, std::optional<int> level, const JsonObject* data)
{
    if (!level)
        WarnMissingLevel("SendScreenShow", screen);
    // Set before the merge, so a "screen" key in data cannot take its place.
    JsonObject properties{{"screen", JsonValue(screen)}};
    MergeKeepingExisting(properties, data);
    // Applied after the merge, as the last write. Without a level argument, a level_number in data
    // goes out as it is, although the warning above may have been logged.
    if (level)
        properties.Set(Params::LevelNumber, JsonValue(*level));
    Analytics().SendEvent("screen_show", &properties, false);
}

void OrvantaGame::SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                                   const JsonObject* data)
{
    if (!level)
        WarnMissingLevel("SendScreenAction", screen);
    // Both keys are reserved here, so data can override neither "screen" nor "action".
    JsonObject properties{{"screen", JsonValue(screen)}, {"action", JsonValue(action)}};
    MergeKeepingExisting(properties, data);
    if (level)
        properties.Set(Params::LevelNumber, JsonValue(*level));
    Analytics().SendEvent("screen_action", &properties, false);
}

}  // namespace tarvel
