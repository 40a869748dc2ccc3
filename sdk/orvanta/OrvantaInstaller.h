// OrvantaInstaller: the in-house analytics vendor: binds its settings record, creates the service and,
// once it has started, adds its adapters to the category services.
#pragma once

#include <memory>

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/core/settings/OrvantaSettings.h"
#include "sdk/orvanta/OrvantaService.h"

namespace tarvel
{

class OrvantaAdMediations;

class OrvantaInstaller final : public AbstractAnalyticsInstaller<OrvantaSettings, OrvantaService>
{
public:
    OrvantaInstaller();
    bool IsEnabled() const override;

protected:
    using AbstractAnalyticsInstaller::InstallAnalyticsCrossPromoAds;
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;

    void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
    void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
    void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) override;
    void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
    void InstallAnalyticsCrossPromoAds(
        const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service) override;
    void InstallApplicationHealthAnalytics(
        const std::shared_ptr<IApplicationHealthAnalyticsService>& service) override;
    void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) override;
    void InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& service) override;

private:
    // One mediation start-up adapter serves both the mediation-ads and the cross-promotion category.
    std::shared_ptr<OrvantaAdMediations> AdMediations();

    std::shared_ptr<OrvantaAdMediations> adMediations_;
};

}  // namespace tarvel
