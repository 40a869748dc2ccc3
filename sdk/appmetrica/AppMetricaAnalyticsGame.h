// AppMetricaAnalyticsGame: every level's start, completion, failure and continue to AppMetrica, each with
// the level's number and id, flushed at once.
#pragma once

#include "sdk/analytics/game/AbstractAnalyticsGame.h"
#include "sdk/core/utils/JsonObject.h"

namespace tarvel
{

class AppMetricaAnalyticsGame final : public AbstractAnalyticsGame
{
public:
    AppMetricaAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                            std::shared_ptr<IAnalytics> analytics);

    void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override;
    void NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data) override;

    // "level_number", "level_id" (the level in decimal when the id is blank), then data's entries; a
    // key already present is skipped with an error.
    static JsonObject CreateProperties(int level, std::string_view levelId, const JsonObject* data);

protected:
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    bool IsSendFailedLevelEventsEnabled() const override { return true; }
    std::string LevelStartEventName() const override;
    std::string LevelCompleteEventName() const override;
    std::string LevelFailEventName() const override;
    int NotifyEveryNEvent() const override { return 1; }
    int MaxNotifyLevel() const override;
};

}  // namespace tarvel
