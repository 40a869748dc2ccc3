// EventLogGame: the event log's game adapter: every level and screen report, unfiltered.
#pragma once

#include <memory>

#include "sdk/analytics/core/IAnalytics.h"
#include "sdk/analytics/game/IAnalyticsGame.h"

namespace gameapp
{

// Holds nothing but the shared log: each call is sent at once, with no queue and no check of
// order, so a completed level without a start is logged just the same.
class EventLogGame final : public tarvel::IAnalyticsGame
{
public:
    // The log is used without a null test, so it has to be set.
    explicit EventLogGame(std::shared_ptr<tarvel::IAnalytics> log) : log_(std::move(log)) {}

    // Null data means no extra fields; this holds for the other methods too.
    void NotifyLevelStart(int level, std::string_view levelId, const tarvel::JsonObject* data) override;
    void NotifyLevelContinue(int level, std::string_view levelId, const tarvel::JsonObject* data) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const tarvel::JsonObject* data) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level,
                        const tarvel::JsonObject* data) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const tarvel::JsonObject* data) override;

private:
    std::shared_ptr<tarvel::IAnalytics> log_;
};

}  // namespace gameapp
