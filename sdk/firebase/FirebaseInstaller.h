// FirebaseInstaller: registers the Firebase service and, once it has started, its level and ad adapters.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/core/settings/FirebaseSettings.h"
#include "sdk/firebase/FirebaseAnalyticsService.h"

namespace tarvel
{

class FirebaseInstaller final : public AbstractAnalyticsInstaller<FirebaseSettings, FirebaseAnalyticsService>
{
public:
    FirebaseInstaller();

protected:
    void Install() override;
    // Added for banners, interstitials and rewarded videos, whatever the advertising settings enable.
    void InstallAnalyticsMediationAds(const std::shared_ptr<IAnalyticsMediationAdsService>& service) override;
    void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
};

}  // namespace tarvel
