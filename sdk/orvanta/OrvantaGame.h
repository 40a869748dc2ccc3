// OrvantaGame: the in-house service's game adapter: every level, failed ones too, each report carrying
// the level number and id ahead of the caller's data; screen shows and actions with the level.
#pragma once

#include "sdk/analytics/game/AbstractAnalyticsGame.h"

namespace tarvel
{

class OrvantaGame final : public AbstractAnalyticsGame
{
public:
    OrvantaGame(std::shared_ptr<IAnalyticsGameService> gameService, std::shared_ptr<IAnalytics> analytics);

    void NotifyLevelStart(int level, std::string_view levelId, const JsonObject* data) override;
    void NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                              const JsonObject* data) override;
    void NotifyLevelContinue(int level, std::string_view levelId, const JsonObject* data) override;
    void SendScreenShow(std::string_view screen, std::optional<int> level, const JsonObject* data) override;
    void SendScreenAction(std::string_view screen, std::string_view action, std::optional<int> level,
                          const JsonObject* data) override;

    // {"level_number", "level_id"} then data's other entries; a blank id is the level's number.
    static JsonObject LevelProperties(int level, std::string_view levelId, const JsonObject* data);

protected:
    bool IgnoreLastNotifiedLevelCompleteValue() const override { return true; }
    bool IsSendFailedLevelEventsEnabled() const override { return true; }
    std::string LevelStartEventName() const override;
    std::string LevelCompleteEventName() const override;
    std::string LevelFailEventName() const override;
    int NotifyEveryNEvent() const override { return 1; }
    int MaxNotifyLevel() const override { return 2147483647; }

private:
    static void WarnMissingLevel(std::string_view method, std::string_view screen);
};

}  // namespace tarvel
