// OrvantaInstaller: the in-house analytics vendor: binds its settings record, creates the service and,
// once it has started, adds its adapters to the category services.
#pragma once

#include "sdk/analytics/core/AbstractAnalyticsInstaller.h"
#include "sdk/core/settings/OrvantaSettings.h"
#include "sdk/orvanta/OrvantaService.h"

namespace tarvel
{

class OrvantaInstaller final : public AbstractAnalyticsInstaller<OrvantaSettings, OrvantaService>
{
public:
    OrvantaInstaller();
    bool IsEnabled() const override;

protected:
    void InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service) override;
    void InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service) override;
    void InstallApplicationHealthAnalytics(
        const std::shared_ptr<IApplicationHealthAnalyticsService>& service) override;
    void InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service) override;
    void InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& service) override;
};

}  // namespace tarvel
