/*
 * Feeds the shared analytics installer with this module's settings record and, when asked for
 * purchase analytics, wraps the service in an adapter.
 */
#include "sdk/gameanalytics/GameAnalyticsInstaller.h"

#include "sdk/core/settings/Settings.h"
#include "sdk/gameanalytics/GameAnalyticsInAppPurchases.h"

namespace tarvel
{

namespace
{

std::shared_ptr<GameAnalyticsSettings> SettingsRecord()
{
    std::shared_ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return nullptr;
    // The aliasing constructor points at the nested record but shares ownership of the whole
    // Settings object, so the record cannot dangle.
    return std::shared_ptr<GameAnalyticsSettings>(settings, &settings->GameAnalyticsSettings());
}

}  // namespace

GameAnalyticsInstaller::GameAnalyticsInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

void GameAnalyticsInstaller::InstallAnalyticsIap(
    const std::shared_ptr<IAnalyticsInAppPurchasesService>& service)
{
    service->AddAnalyticsInAppPurchases(std::make_shared<GameAnalyticsInAppPurchases>(Service()));
}

}  // namespace tarvel
