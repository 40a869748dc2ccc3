/*
 * Supplies the Firebase-specific answers that the shared level logic in AbstractAnalyticsGame
 * works with: the event name, the highest level and the override module. Completed levels pass
 * through to the base class with their properties removed.
 */
#include "sdk/firebase/FirebaseAnalyticsGame.h"

#include "sdk/firebase/FirebaseConstants.h"

namespace tarvel
{

FirebaseAnalyticsGame::FirebaseAnalyticsGame(std::shared_ptr<IAnalyticsGameService> gameService,
                                             std::shared_ptr<IAnalytics> analytics)
    : AbstractAnalyticsGame(std::move(gameService), std::move(analytics),
                            AnalyticsOverridableModule::Firebase)
{
}

void FirebaseAnalyticsGame::NotifyLevelCompleted(int level, std::string_view levelId, bool completed,
                                                 const JsonObject* /*data*/)
{
    // Null replaces the caller's data, so nothing from it can reach the event.
    AbstractAnalyticsGame::NotifyLevelCompleted(level, levelId, completed, nullptr);
}

std::string FirebaseAnalyticsGame::LevelCompleteEventName() const
{
    return FirebaseConstants::EventNames::LevelAchieved;
}

int FirebaseAnalyticsGame::MaxNotifyLevel() const
{
    return FirebaseConstants::MaxNotifyLevel;
}

// The level becomes part of the name: level 10 gives LevelAchieved followed by "10", so each
// milestone is an event of its own.
std::string FirebaseAnalyticsGame::GetLevelCompleteEventName(int level, bool /*completed*/) const
{
    return LevelCompleteEventName() + std::to_string(level);
}

}  // namespace tarvel
