/*
 * Level and screen reports go to the adapters under one recursive mutex. Level reports then raise
 * the any-event signal after the lock is released, while screen reports end with the fan-out. A
 * completed level is also kept as the last notified level, cached in memory over the settings
 * store, so adapters deciding on a report read the value without a store access each time.
 */
#include "sdk/analytics/game/AnalyticsGameService.h"

#include "engine/base/SettingsStore.h"
#include "sdk/analytics/core/IAnalyticsManagerSettings.h"
#include "sdk/core/container/IServiceLocator.h"

namespace tarvel
{

void AnalyticsGameService::ResolveDependencies(IServiceLocator& serviceLocator)
{
    // With no settings bound, the flag keeps the value it already has.
    if (auto settings = serviceLocator.Resolve<IAnalyticsManagerSettings>())
        isLegacyEventSystemEnabled_ = settings->UseLegacyEventSystem();
}

int AnalyticsGameService::LastNotifiedLevelCompleteValue()
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Only the first read goes to the store; a missing key gives 0, which also ends the -1 state.
    if (lastNotifiedLevelComplete_ < 0)
        lastNotifiedLevelComplete_ = engine::SettingsStore::Current().GetInt(kLastNotifiedLevelKey, 0);
    return lastNotifiedLevelComplete_;
}

void AnalyticsGameService::SetLastNotifiedLevelCompleteValue(int value)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    // Skips the store write for an unchanged value. Before the first read the cache is -1, so
    // setting 5 over a stored 5 still writes.
    if (value == lastNotifiedLevelComplete_)
        return;
    lastNotifiedLevelComplete_ = value;
    engine::SettingsStore::Current().SetInt(kLastNotifiedLevelKey, value);
}

void AnalyticsGameService::AddAnalyticsGame(std::shared_ptr<IAnalyticsGame> game)
{
    // The service is itself an IAnalyticsGame; as its own adapter it would call itself without
    // end.
    if (game.get() == static_cast<IAnalyticsGame*>(this))
        return;
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    games_.Add(std::move(game));
}

void AnalyticsGameService::NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (const auto& game : games_.Snapshot())
            game->NotifyLevelStart(level, levelId, data);
    }
    // Outside the inner block, so listeners run after this call has released its lock.
    onAnyEventSent_.Invoke();
}

void AnalyticsGameService::NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data)
{
    {
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (const auto& game : games_.Snapshot())
            game->NotifyLevelContinue(level, levelId, data);
    }
    onAnyEventSent_.Invoke();
}

void AnalyticsGameService::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                                const JsonObject* data)
{
    {
        // With 10 stored, completing level 3 shows the adapters 10 and then stores 3: the latest
        // level, not the highest. A failed level leaves the value alone.
        std::lock_guard<std::recursive_mutex> lock(mutex_);
        for (const auto& game : games_.Snapshot())
            game->NotifyLevelCompleted(level, levelId, completed, data);
        // After the fan-out, so every adapter of one report sees the value from before it.
        if (completed)
            SetLastNotifiedLevelCompleteValue(level);
    }
    onAnyEventSent_.Invoke();
}

void AnalyticsGameService::SendScreenShow(std::string_view screen, std::optional<int> level,
                                          const JsonObject* data)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& game : games_.Snapshot())
        game->SendScreenShow(screen, level, data);
}

void AnalyticsGameService::SendScreenAction(std::string_view screen, std::string_view action,
                                            std::optional<int> level, const JsonObject* data)
{
    std::lock_guard<std::recursive_mutex> lock(mutex_);
    for (const auto& game : games_.Snapshot())
        game->SendScreenAction(screen, action, level, data);
}

}  // namespace tarvel
