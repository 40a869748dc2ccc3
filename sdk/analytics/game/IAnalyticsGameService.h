// IAnalyticsGameService: the game-report category service that CommonEvents resolves from the SDK
// container; it passes every report on to its vendor adapters and keeps the last notified level.
#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "sdk/analytics/game/IAnalyticsGame.h"

namespace tarvel
{

class IAnalyticsGameService : public IAnalyticsGame
{
public:
    ~IAnalyticsGameService() override = default;

    // Raised after every level start, continue and completed report (not after screen reports).
    virtual engine::Event<>& OnAnyEventSent() = 0;
    virtual bool IsLegacyEventSystemEnabled() const = 0;
    // The last level reported completed; 0 on a fresh install. Persists across launches.
    virtual int LastNotifiedLevelCompleteValue() = 0;
    virtual void SetLastNotifiedLevelCompleteValue(int value) = 0;
    // Ignores an adapter already added and the service itself.
    virtual void AddAnalyticsGame(std::shared_ptr<IAnalyticsGame> game) = 0;
};

}  // namespace tarvel
