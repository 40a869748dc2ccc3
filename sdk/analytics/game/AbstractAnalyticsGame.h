// AbstractAnalyticsGame: base of the vendors' game adapters: decides by the vendor's every-N rule,
// maximum level, override set and the last notified level whether a level report is sent, and under
// which name.
#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>

#include "sdk/analytics/core/AnalyticsOverridableModule.h"
#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"

namespace tarvel
{

class AbstractAnalyticsGame : public IAnalyticsGame
{
public:
    // The override set is fixed here, from the override asset, when it overrides module.
    AbstractAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                          std::shared_ptr<IAnalytics> analytics, AnalyticsOverridableModule module);

    void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override;
    void NotifyLevelContinue(int, std::string_view, const JsonObject*) override {}
    void SendScreenShow(std::string_view, std::optional<int>, const JsonObject*) override {}
    void SendScreenAction(std::string_view, std::string_view, std::optional<int>, const JsonObject*) override
    {
    }

    // With an override set: exactly its members; else multiples of NotifyEveryNEvent up to max.
    bool IsShouldNotify(int value, int max) const;
    const std::set<int>* LevelOverrides() const { return levelOverrides_.get(); }

protected:
    virtual bool IgnoreLastNotifiedLevelCompleteValue() const;  // base: the legacy event system flag
    virtual bool IsSendFailedLevelEventsEnabled() const = 0;
    virtual std::string LevelStartEventName() const = 0;
    virtual std::string LevelCompleteEventName() const = 0;
    virtual std::string LevelFailEventName() const = 0;
    virtual int NotifyEveryNEvent() const = 0;
    virtual int MaxNotifyLevel() const = 0;
    virtual std::string GetLevelStartEventName(int level) const;
    virtual std::string GetLevelCompleteEventName(int level, bool completed) const;

    // Empty only once the service is gone (it holds this adapter, so it outlives every report).
    std::shared_ptr<IAnalyticsGameService> GameService() const { return gameService_.lock(); }
    IAnalytics& Analytics() const { return *analytics_; }

private:
    std::weak_ptr<IAnalyticsGameService> gameService_;  // the service holds its adapters
    std::shared_ptr<IAnalytics> analytics_;
    std::unique_ptr<std::set<int>> levelOverrides_;
};

}  // namespace tarvel
