#include "sdk/orvanta/OrvantaInstaller.h"

#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/orvanta/OrvantaUser.h"

#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/orvanta/OrvantaApplicationHealth.h"
#include "sdk/orvanta/OrvantaDeepLinkAnalytics.h"
#include "sdk/orvanta/OrvantaGame.h"
#include "sdk/orvanta/OrvantaRemotes.h"

namespace tarvel
{

namespace
{
std::shared_ptr<OrvantaSettings> SettingsRecord()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    return settings ? std::shared_ptr<OrvantaSettings>(settings, &settings->OrvantaSettings()) : nullptr;
}
}  // namespace

OrvantaInstaller::OrvantaInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

bool OrvantaInstaller::IsEnabled() const
{
    auto analytics = Tarvel::ServiceLocator().Resolve<AnalyticsSettings>();
    return analytics && analytics->IsOrvantaEnabled();
}

void OrvantaInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service)
{
    service->AddAnalyticsGame(std::make_shared<OrvantaGame>(service, Service()));
}

void OrvantaInstaller::InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service)
{
    service->AddAnalyticsUser(std::make_shared<OrvantaUser>(Service()));
}

void OrvantaInstaller::InstallApplicationHealthAnalytics(
    const std::shared_ptr<IApplicationHealthAnalyticsService>& service)
{
    service->AddApplicationHealthAnalytics(std::make_shared<OrvantaApplicationHealth>(Service()));
}

void OrvantaInstaller::InstallDeepLinkAnalytics(const std::shared_ptr<IDeepLinkAnalyticsService>& service)
{
    service->AddDeepLinkAnalytics(std::make_shared<OrvantaDeepLinkAnalytics>(Service()));
}

void OrvantaInstaller::InstallRemotesAnalytics(const std::shared_ptr<IRemoteConfigAnalyticsService>& service)
{
    service->AddAnalytics(std::make_shared<OrvantaRemotes>(Service()));
}

}  // namespace tarvel
