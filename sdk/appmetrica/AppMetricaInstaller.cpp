/*
 * Plugs the AppMetrica adapters into the analytics categories: the overrides build adapters around
 * the shared Service() and add them to the category service they are given. The settings record
 * handed to the base at construction comes from the global Settings object. The ad adapters also
 * need the game service, which is looked up through the analytics manager.
 */
#include "sdk/appmetrica/AppMetricaInstaller.h"

#include "sdk/appmetrica/AppMetricaAnalyticsGame.h"
#include "sdk/appmetrica/AppMetricaAnalyticsMediationInterAds.h"
#include "sdk/appmetrica/AppMetricaAnalyticsMediationRewardedAds.h"
#include "sdk/appmetrica/AppMetricaDeeplinkAnalytics.h"
#include "sdk/appmetrica/AppMetricaPurchasesAnalytics.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"

namespace tarvel
{

namespace
{

std::shared_ptr<AppMetricaSettings> SettingsRecord()
{
    std::shared_ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return nullptr;
    // The aliasing constructor points at the AppMetrica part but shares ownership of the whole
    // Settings object, so the part stays valid for as long as this pointer is held.
    return std::shared_ptr<AppMetricaSettings>(settings, &settings->AppMetricaSettings());
}

}  // namespace

AppMetricaInstaller::AppMetricaInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

void AppMetricaInstaller::InstallAnalyticsMediationAds(
    const std::shared_ptr<IAnalyticsMediationAdsService>& /*service*/)
{
    // The manager may be absent; both ad adapters are then still created, with a null game
    // service.
    auto manager = AnalyticsManager();
    auto game = manager ? manager->AnalyticsGameService() : nullptr;
    InstallAnalyticsMediationAds(std::make_shared<AppMetricaAnalyticsMediationInterAds>(game, Service()),
                                 AdType::Interstitial);
    InstallAnalyticsMediationAds(std::make_shared<AppMetricaAnalyticsMediationRewardedAds>(game, Service()),
                                 AdType::RewardedVideo);
}

void AppMetricaInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service)
{
    service->AddAnalyticsGame(std::make_shared<AppMetricaAnalyticsGame>(service, Service()));
}

void AppMetricaInstaller::InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service)
{
    service->AddDeepLinkAnalytics(std::make_shared<AppMetricaDeeplinkAnalytics>(Service()));
}

void AppMetricaInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service)
{
    auto purchases = std::make_shared<AppMetricaPurchasesAnalytics>(Service());
    // The settings' flags carry the mask's bit values.
    purchases->SetFilter(static_cast<PurchaseEventsMask>(VendorSettings()->PurchasesEventsMask()));
    // The mask is set before the adapter is added, so no purchase report can reach it unfiltered.
    service->AddAnalyticsInAppPurchases(purchases);
    Tarvel::ServiceLocator().Bind<AppMetricaPurchasesAnalytics>().FromInstance(purchases);
}

}  // namespace tarvel
