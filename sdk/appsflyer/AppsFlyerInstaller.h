// AppsFlyerInstaller: the attribution vendor: binds its settings and listener factory, creates the service
// with its modules (the main one first) and configures the SDK at once; once the service has started,
// each module's adapters join the category services.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/appsflyer/AppsFlyerAnalyticsService.h"
#include "sdk/core/settings/AppsFlyerSettings.h"

namespace tarvel
{

class AppsFlyerInstaller final
    : public AbstractAnalyticsInstaller<AppsFlyerSettings, AppsFlyerAnalyticsService>
{
public:
    AppsFlyerInstaller();
    bool IsEnabled() const override;

    static void Configure();           // adds a new installer to the SDK container
    static void RegisterEntryPoint();  // runs Configure before the first scene loads

protected:
    void Install() override;
    void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
    void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
    void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) override;
    void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
    // Binds the click processor, then adds the banner and in-game adapters the modules give.
    void InstallAnalyticsCrossPromoAds(
        const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) override;
    using AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds;
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;

private:
    std::vector<std::shared_ptr<IAppsFlyerModule>> modules_;
};

}  // namespace tarvel
