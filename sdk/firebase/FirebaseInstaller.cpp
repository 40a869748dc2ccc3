/*
 * Connects the analytics service to the container and to the ad and game services. The settings
 * section goes to the base class at construction, and the base Install must run before the service
 * can be bound by interface. The two adapter hooks then wrap that same service.
 */
#include "sdk/firebase/FirebaseInstaller.h"

#include "sdk/core/settings/Settings.h"
#include "sdk/firebase/FirebaseAnalyticsGame.h"
#include "sdk/firebase/FirebaseAnalyticsMediationAds.h"

namespace tarvel
{

namespace
{

std::shared_ptr<FirebaseSettings> SettingsRecord()
{
    std::shared_ptr<Settings> settings = Settings::Instance();
    if (!settings)
        return nullptr;
    // The aliasing constructor points at the section but shares ownership of the whole Settings
    // object, which therefore lives as long as the section is held.
    return std::shared_ptr<FirebaseSettings>(settings, &settings->FirebaseSettings());
}

}  // namespace

FirebaseInstaller::FirebaseInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

void FirebaseInstaller::Install()
{
    AbstractAnalyticsInstaller::Install();
    // The id watcher asks for the instance id through its interface.
    if (auto service = Service())
        ServiceLocator().Bind<IFirebaseAnalytics>().FromInstance(
            std::static_pointer_cast<IFirebaseAnalytics>(service));
}

void FirebaseInstaller::InstallAnalyticsMediationAds(
    const std::shared_ptr<IAnalyticsMediationAdsService>& service)
{
    // One adapter object is shared by the three ad types, so any state it keeps is common to them.
    auto ads = std::make_shared<FirebaseAnalyticsMediationAds>(service, Service());
    service->AddAnalyticsAds(ads, AdType::Banner);
    service->AddAnalyticsAds(ads, AdType::Interstitial);
    service->AddAnalyticsAds(ads, AdType::RewardedVideo);
}

void FirebaseInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service)
{
    service->AddAnalyticsGame(std::make_shared<FirebaseAnalyticsGame>(service, Service()));
}

}  // namespace tarvel
