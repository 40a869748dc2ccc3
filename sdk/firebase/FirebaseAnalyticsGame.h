// FirebaseAnalyticsGame: every 5th completed level up to 20 as a level-achieved milestone event.
#pragma once

#include "sdk/analytics/game/AbstractAnalyticsGame.h"

namespace tarvel
{

// Narrows the base class's level reporting to completions: starts are swallowed, failures are
// switched off, and the remaining overrides set the step, the upper limit and the name of the
// milestone.
class FirebaseAnalyticsGame final : public AbstractAnalyticsGame
{
public:
    FirebaseAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                          std::shared_ptr<IAnalytics> analytics);

    void NotifyLevelStart(int, std::string_view, const JsonObject*) override {}
    // The milestone carries no properties.
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override;

protected:
    bool IsSendFailedLevelEventsEnabled() const override { return false; }
    // Can stay empty because NotifyLevelStart above does nothing.
    std::string LevelStartEventName() const override { return {}; }
    std::string LevelCompleteEventName() const override;
    std::string LevelFailEventName() const override { return {}; }
    // The step between milestones; with a limit of 20 that leaves levels 5, 10, 15 and 20.
    int NotifyEveryNEvent() const override { return 5; }
    int MaxNotifyLevel() const override;
    std::string GetLevelCompleteEventName(int level, bool completed) const override;
};

}  // namespace tarvel
