/*
 * Builds one JSON object per level or screen report and sends it under a fixed event name. Each
 * method lists its own fields, With adds the caller's extra data to them, and the result goes
 * straight to the shared log.
 */
#include "apps/game/EventLogGame.h"

#include "sdk/core/utils/JsonObject.h"

namespace gameapp
{

namespace
{
// Takes the fixed fields by value and adds to that copy, so the caller's data stays unchanged;
// null data adds nothing. Fields level and level_id with data holding coins give an object with
// all three.
tarvel::JsonObject With(const tarvel::JsonObject* data, tarvel::JsonObject first)
{
    if (data)
        for (const auto& [key, value] : *data)
            first.Set(key, value);
    return first;
}
// A missing level becomes null instead of dropping the key, so a reader can tell "no level" from
// level 0.
tarvel::JsonValue Level(std::optional<int> level)
{
    return level ? tarvel::JsonValue(*level) : tarvel::JsonValue(nullptr);
}
}  // namespace

void EventLogGame::NotifyLevelStart(int level, std::string_view levelId, const tarvel::JsonObject* data)
{
    const auto p =
        With(data, {{"level", tarvel::JsonValue(level)}, {"level_id", tarvel::JsonValue(levelId)}});
    log_->SendEvent("level_start", &p, false);
}

void EventLogGame::NotifyLevelContinue(int level, std::string_view levelId, const tarvel::JsonObject* data)
{
    const auto p =
        With(data, {{"level", tarvel::JsonValue(level)}, {"level_id", tarvel::JsonValue(levelId)}});
    log_->SendEvent("level_continue", &p, false);
}

void EventLogGame::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                        const tarvel::JsonObject* data)
{
    // A level that was not completed is also sent as "level_completed"; only the "completed" field
    // tells the two apart.
    const auto p = With(data, {{"level", tarvel::JsonValue(level)},
                               {"level_id", tarvel::JsonValue(levelId)},
                               {"completed", tarvel::JsonValue(completed)}});
    log_->SendEvent("level_completed", &p, false);
}

void EventLogGame::SendScreenShow(std::string_view screen, std::optional<int> level,
                                  const tarvel::JsonObject* data)
{
    const auto p = With(data, {{"screen", tarvel::JsonValue(screen)}, {"level", Level(level)}});
    log_->SendEvent("screen_show", &p, false);
}

void EventLogGame::SendScreenAction(std::string_view screen, std::string_view action,
                                    std::optional<int> level, const tarvel::JsonObject* data)
{
    const auto p = With(data, {{"screen", tarvel::JsonValue(screen)},
                               {"action", tarvel::JsonValue(action)},
                               {"level", Level(level)}});
    log_->SendEvent("screen_action", &p, false);
}

}  // namespace gameapp
