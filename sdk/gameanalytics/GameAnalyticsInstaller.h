// GameAnalyticsInstaller: registers the GameAnalytics service and, once it has started, its purchase
// adapter.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/core/settings/GameAnalyticsSettings.h"
#include "sdk/gameanalytics/GameAnalyticsService.h"

namespace tarvel
{

class GameAnalyticsInstaller final
    : public AbstractAnalyticsInstaller<GameAnalyticsSettings, GameAnalyticsService>
{
public:
    GameAnalyticsInstaller();

protected:
    void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
};

}  // namespace tarvel
