// AppsFlyerAnalyticsGame: level milestones to the attribution service: every fifth level up to 20 as
// "af_level_achieved" followed by the level.
#pragma once

#include "sdk/analytics/game/AbstractAnalyticsGame.h"

namespace tarvel
{

// Configures the shared level-reporting base for milestone events: starts are swallowed here,
// failures are switched off, and completions get the level built into the event name. The step and
// the upper limit are handed to the base as plain numbers, so changing a milestone means changing
// those overrides.
class AppsFlyerAnalyticsGame final : public AbstractAnalyticsGame
{
public:
    AppsFlyerAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                           std::shared_ptr<IAnalytics> analytics)
        : AbstractAnalyticsGame(std::move(gameService), std::move(analytics),
                                AnalyticsOverridableModule::AppsFlyer)
    {
    }

    void NotifyLevelStart(int, std::string_view, const JsonObject*) override {}

protected:
    bool IsSendFailedLevelEventsEnabled() const override { return false; }
    std::string LevelStartEventName() const override { return {}; }
    std::string LevelCompleteEventName() const override { return "af_level_achieved"; }
    std::string LevelFailEventName() const override { return {}; }
    int NotifyEveryNEvent() const override { return 5; }
    int MaxNotifyLevel() const override { return 20; }
    // The level becomes part of the name, without a separator: level 10 gives
    // "af_level_achieved10". The completed flag is ignored.
    std::string GetLevelCompleteEventName(int level, bool) const override
    {
        return LevelCompleteEventName() + std::to_string(level);
    }
};

}  // namespace tarvel
