/*
 * Decides which level starts and completions are reported to one vendor, and under which event
 * name. Both notify methods pass the level through IsShouldNotify first; completions then also
 * pass the failed-level and already-notified checks. The analytics pointer is used unchecked, so
 * it must not be null.
 */
#include "sdk/analytics/game/AbstractAnalyticsGame.h"

#include "sdk/analytics/core/AnalyticsEventsOverrideSettings.h"

namespace tarvel
{

AbstractAnalyticsGame::AbstractAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                                             std::shared_ptr<IAnalytics> analytics,
                                             AnalyticsOverridableModule module)
    : gameService_(std::move(gameService)),
      analytics_(std::move(analytics)),
      levelOverrides_(AnalyticsEventsOverrideSettings::GameOverrideFor(module))
{
}

bool AbstractAnalyticsGame::IsShouldNotify(int value, int max) const
{
    // An override set replaces both the interval and the maximum: with {3, 7}, only levels 3 and 7
    // pass, and an empty set blocks all.
    if (levelOverrides_)
        return levelOverrides_->count(value) > 0;
    const int everyN = NotifyEveryNEvent();
    // With everyN 5 and max 50, level 10 passes while 12 and 55 do not. Testing everyN first
    // avoids a division by zero.
    return everyN > 0 && value % everyN == 0 && value <= max;
}

bool AbstractAnalyticsGame::IgnoreLastNotifiedLevelCompleteValue() const
{
    const auto service = GameService();
    return service && service->IsLegacyEventSystemEnabled();
}

std::string AbstractAnalyticsGame::GetLevelStartEventName(int /*level*/) const
{
    return LevelStartEventName();
}

std::string AbstractAnalyticsGame::GetLevelCompleteEventName(int /*level*/, bool completed) const
{
    if (!completed && IsSendFailedLevelEventsEnabled())
        return LevelFailEventName();
    return LevelCompleteEventName();
}

void AbstractAnalyticsGame::NotifyLevelStart(int level, std::string_view /*levelId*/, const JsonObject* data)
{
    if (IsShouldNotify(level, MaxNotifyLevel()))
        analytics_->SendEvent(GetLevelStartEventName(level), data, false);
}

void AbstractAnalyticsGame::NotifyLevelCompleted(int level, std::string_view /*levelId*/, bool completed,
                                                 const JsonObject* data)
{
    if (!IsShouldNotify(level, MaxNotifyLevel()))
        return;
    // Without failed-level events a failure stops here, so it is never sent under the complete
    // name.
    if (!completed && !IsSendFailedLevelEventsEnabled())
        return;
    if (!IgnoreLastNotifiedLevelCompleteValue())
    {
        const auto service = GameService();
        // With a last value of 20, level 20 is dropped and 25 goes on. The value is only read
        // here; the legacy event system skips this check.
        if (service && service->LastNotifiedLevelCompleteValue() >= level)
            return;
    }
    analytics_->SendEvent(GetLevelCompleteEventName(level, completed), data, false);
}

}  // namespace tarvel
