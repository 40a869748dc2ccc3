/*
 * Hands the in-house vendor to the SDK's category services: an install step wraps Service() in an
 * adapter for its category and adds that adapter to the service it is given. The settings record
 * goes to the base at construction, while IsEnabled reads its switch from a different record in
 * the service locator. The mediation and cross-promotion steps share one start-up adapter, which
 * is kept in adMediations_.
 */
#include "sdk/orvanta/OrvantaInstaller.h"

#include "sdk/analytics/user/IAnalyticsUserService.h"
#include "sdk/core/container/IServiceLocator.h"
#include "sdk/core/settings/Settings.h"
#include "sdk/core/startup/Tarvel.h"
#include "sdk/orvanta/OrvantaAdMediations.h"
#include "sdk/orvanta/OrvantaApplicationHealth.h"
#include "sdk/orvanta/OrvantaConversion.h"
#include "sdk/orvanta/OrvantaCrossPromoBannerAds.h"
#include "sdk/orvanta/OrvantaCrossPromoInGameAds.h"
#include "sdk/orvanta/OrvantaDeepLinkAnalytics.h"
#include "sdk/orvanta/OrvantaGame.h"
#include "sdk/orvanta/OrvantaInAppPurchases.h"
#include "sdk/orvanta/OrvantaMediationBannerAds.h"
#include "sdk/orvanta/OrvantaMediationInterAds.h"
#include "sdk/orvanta/OrvantaMediationRewardedAds.h"
#include "sdk/orvanta/OrvantaRemotes.h"
#include "sdk/orvanta/OrvantaUser.h"

namespace tarvel
{

namespace
{
// Uses shared_ptr's aliasing constructor: the result points at the Orvanta part of Settings but
// shares ownership of the whole object, so the part cannot outlive its parent. Without a Settings
// instance the base receives null.
std::shared_ptr<OrvantaSettings> SettingsRecord()
{
    std::shared_ptr<tarvel::Settings> settings = tarvel::Settings::Instance();
    return settings ? std::shared_ptr<OrvantaSettings>(settings, &settings->OrvantaSettings()) : nullptr;
}
}  // namespace

OrvantaInstaller::OrvantaInstaller() : AbstractAnalyticsInstaller(SettingsRecord()) {}

// The record is resolved anew on each call, and a missing AnalyticsSettings counts as disabled.
bool OrvantaInstaller::IsEnabled() const
{
    auto analytics = Tarvel::ServiceLocator().Resolve<AnalyticsSettings>();
    return analytics && analytics->IsOrvantaEnabled();
}

std::shared_ptr<OrvantaAdMediations> OrvantaInstaller::AdMediations()
{
    // Created on first use, so the two install steps may run in either order and still register
    // the same object.
    if (!adMediations_)
        adMediations_ = std::make_shared<OrvantaAdMediations>(Service());
    return adMediations_;
}

void OrvantaInstaller::InstallAnalyticsMediationAds(
    const std::shared_ptr<IAnalyticsMediationAdsService>& service)
{
    service->AddAnalyticsAdMediations(AdMediations());
    // A missing manager does not stop the installation: the three ad adapters are then built with
    // a null game service.
    auto manager = AnalyticsManager();
    auto game = manager ? manager->AnalyticsGameService() : nullptr;
    // This two-argument overload comes from the base. The using-declaration in the header keeps it
    // visible, since the one-argument override of the same name would otherwise hide it.
    InstallAnalyticsMediationAds(std::make_shared<OrvantaMediationBannerAds>(game, Service()),
                                 AdType::Banner);
    InstallAnalyticsMediationAds(std::make_shared<OrvantaMediationInterAds>(game, Service()),
                                 AdType::Interstitial);
    InstallAnalyticsMediationAds(std::make_shared<OrvantaMediationRewardedAds>(game, Service()),
                                 AdType::RewardedVideo);
}

void OrvantaInstaller::InstallAnalyticsGame(const std::shared_ptr<IAnalyticsGameService>& service)
{
    service->AddAnalyticsGame(std::make_shared<OrvantaGame>(service, Service()));
}

void OrvantaInstaller::InstallAnalyticsUser(const std::shared_ptr<IAnalyticsUserService>& service)
{
    // The user category takes two separate adapters, one for user reports and one for conversions,
    // both over the same analytics service.
    service->AddAnalyticsUser(std::make_shared<OrvantaUser>(Service()));
    service->AddAnalyticsConversion(std::make_shared<OrvantaConversion>(Service()));
}

void OrvantaInstaller::InstallAnalyticsIap(const std::shared_ptr<IAnalyticsInAppPurchasesService>& service)
{
    service->AddAnalyticsInAppPurchases(std::make_shared<OrvantaInAppPurchases>(Service()));
}

void OrvantaInstaller::InstallAnalyticsCrossPromoAds(
    const std::shared_ptr<IAnalyticsCrossPromoAdsService>& service)
{
    // The object that the mediation step adds to its own service, not a second copy.
    service->AddAnalyticsAdMediations(AdMediations());
    InstallAnalyticsCrossPromoAds(std::make_shared<OrvantaCrossPromoBannerAds>(Service()), AdType::Banner);
    InstallAnalyticsCrossPromoAds(std::make_shared<OrvantaCrossPromoInGameAds>(Service()), AdType::InGameAds);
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
