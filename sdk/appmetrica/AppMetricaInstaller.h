// AppMetricaInstaller: registers the AppMetrica service and, once it has started, its level, ad and
// deep-link adapters and its purchase adapter.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/appmetrica/AppMetricaAnalyticsService.h"

namespace tarvel
{

class AppMetricaInstaller final
    : public AbstractAnalyticsInstaller<AppMetricaSettings, AppMetricaAnalyticsService>
{
public:
    AppMetricaInstaller();

protected:
    using AbstractAnalyticsInstaller::InstallAnalyticsMediationAds;
    void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
    void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
    void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) override;
    // Also bound in the container, so the store's code reaches the same filtered adapter.
    void InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service) override;
};

}  // namespace tarvel
