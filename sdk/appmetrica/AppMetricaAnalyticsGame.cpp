/*
 * Adds the level's number and id to the caller's data, passes the merged properties to the shared
 * game analytics base class and has the events sent at once. The three notify methods all build
 * their properties through CreateProperties, and the overrides at the end supply event names and
 * the level limit.
 */
#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"

#include <algorithm>
#include <cctype>
#include <limits>

#include "sdk/appmetrica/AppMetricaConstants.h"
#include "sdk/appmetrica/AppMetricaUtility.h"
#include "sdk/core/logging/ILogger.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

// Empty text counts as blank, since all_of is true for an empty range. The unsigned char parameter
// matters because isspace is undefined for negative values.
bool IsBlank(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

AppMetricaAnalyticsGame::AppMetricaAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                                                 std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsGame(std::move(gameService), std::move(analytics),
                            AnalyticsOverridableModule::AppMetrica)
{
}

JsonObject AppMetricaAnalyticsGame::CreateProperties(int level, std::string_view levelId,
                                                     const JsonObject* data)
{
    // The level's own entries go in first, so data cannot replace them. Level 7 with id " " and
    // data {"level_id": "x", "mode": "hard"} gives level_number 7, level_id "7" and mode "hard",
    // plus one logged error for level_id.
    JsonObject properties{{AppMetricaConstants::ParameterName::LevelNumber, level}};
    properties.Set(AppMetricaConstants::ParameterName::LevelId,
                   IsBlank(levelId) ? std::to_string(level) : std::string(levelId));
    if (data)
    {
        for (const auto& [key, value] : *data)
        {
            if (properties.Contains(key))
            {
                Tarvel::Logger().LogError("AppMetricaAnalyticsGame already contain key " + key);
                continue;
            }
            properties.Set(key, value);
        }
    }
    return properties;
}

void AppMetricaAnalyticsGame::NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data)
{
    const JsonObject properties = CreateProperties(level, levelId, data);
    AbstractAnalyticsGame::NotifyLevelStart(level, levelId, &properties);
    AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsGame::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                                   const JsonObject* data)
{
    const JsonObject properties = CreateProperties(level, levelId, data);
    // The outcome goes to the base class only as an argument; the properties do not carry it.
    AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
    AppMetricaUtility::ForceSendEvents();
}

void AppMetricaAnalyticsGame::NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data)
{
    const JsonObject properties = CreateProperties(level, levelId, data);
    AbstractAnalyticsGame::NotifyLevelContinue(level, levelId, &properties);
    // Unlike start and completion, continue sends its event here after the base call, and asks for
    // the flush through the force argument.
    Analytics().SendEvent(AppMetricaConstants::EventName::LevelContinue, &properties, true);
}

std::string AppMetricaAnalyticsGame::LevelStartEventName() const
{
    return AppMetricaConstants::EventName::LevelStart;
}
std::string AppMetricaAnalyticsGame::LevelCompleteEventName() const
{
    return AppMetricaConstants::EventName::LevelFinish;
}
std::string AppMetricaAnalyticsGame::LevelFailEventName() const
{
    return AppMetricaConstants::EventName::LevelFail;
}
// The largest int means that no level number lies above the limit.
int AppMetricaAnalyticsGame::MaxNotifyLevel() const
{
    return std::numeric_limits<int>::max();
}

}  // namespace tarvel
