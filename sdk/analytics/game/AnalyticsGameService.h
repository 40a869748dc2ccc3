// AnalyticsGameService: fans level and screen reports out to the vendors' game adapters, in the order
// they were added, and stores the last level reported completed after each completed report.
#pragma once

#include <mutex>

#include "sdk/analytics/core/InsertionOrderedSet.h"
#include "sdk/analytics/game/IAnalyticsGameService.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class AnalyticsGameService final : public IAnalyticsGameService, public IResolvable
{
public:
    static constexpr std::string_view kLastNotifiedLevelKey = "CurrentNotifiedLevelCompleteKey";

    engine::Event<>& OnAnyEventSent() override { return onAnyEventSent_; }
    bool IsLegacyEventSystemEnabled() const override { return isLegacyEventSystemEnabled_; }
    void SetLegacyEventSystemEnabled(bool enabled) { isLegacyEventSystemEnabled_ = enabled; }
    int LastNotifiedLevelCompleteValue() override;
    // Written without a save of the store.
    void SetLastNotifiedLevelCompleteValue(int value) override;
    void AddAnalyticsGame(std::shared_ptr<IAnalyticsGame> game) override;

    void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data) override;
    void NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level, const JsonObject* data) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const JsonObject* data) override;

    // Takes the legacy flag from IAnalyticsManagerSettings.
    void ResolveDependencies(IServiceLocator& serviceLocator) override;

private:
    // Recursive: adapters read the last notified level while a report fans out.
    std::recursive_mutex mutex_;
    InsertionOrderedSet<IAnalyticsGame> games_;
    int lastNotifiedLevelComplete_ = -1;  // -1: not read from the store yet
    engine::Event<> onAnyEventSent_;
    bool isLegacyEventSystemEnabled_ = false;
};

}  // namespace tarvel
