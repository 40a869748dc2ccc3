// IAnalyticsGameService: the game-report category service that CommonEvents resolves from the SDK
// container; it passes every report on to its vendor adapters.
#pragma once

#include "sdk/analytics/IAnalyticsGame.h"

namespace tarvel
{

class IAnalyticsGameService : public IAnalyticsGame
{
public:
    ~IAnalyticsGameService() override = default;
};

}  // namespace tarvel
