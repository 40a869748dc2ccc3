// AppsFlyerAnalyticsGameNew: every completed level to the attribution service as "af_level_achieved" with
// the level in "af_level".
#pragma once

#include "sdk/analytics/game/AbstractAnalyticsGame.h"
#include "sdk/core/utils/JsonValue.h"

namespace tarvel
{

class AppsFlyerAnalyticsGameNew final : public AbstractAnalyticsGame
{
public:
    AppsFlyerAnalyticsGameNew(std::shared_ptr<IAnalyticsGameService> gameService,
                              std::shared_ptr<IAnalytics> analytics)
        : AbstractAnalyticsGame(std::move(gameService), std::move(analytics),
                                AnalyticsOverridableModule::None)
    {
    }

    // Built on a copy, so the caller's data (seen by later adapters) keeps no "af_level".
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override
    {
        JsonObject properties = data ? *data : JsonObject();
        properties.Set("af_level", JsonValue(level));
        AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, &properties);
    }
    void NotifyLevelStart(int, std::string_view, const JsonObject*) override {}

protected:
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    bool IsSendFailedLevelEventsEnabled() const override { return false; }
    std::string LevelStartEventName() const override { return {}; }
    std::string LevelCompleteEventName() const override { return "af_level_achieved"; }
    std::string LevelFailEventName() const override { return {}; }
    int NotifyEveryNEvent() const override { return 1; }
    int MaxNotifyLevel() const override { return 2147483647; }
};

}  // namespace tarvel
