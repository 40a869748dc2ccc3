/*
 * Binds the three controllers and the ads manager as singletons, so the manager resolves the same
 * controller instances as any other user of the container.
 */
#include "sdk/advertising/MediationManagerModuleInstaller.h"

#include "sdk/advertising/MediationAdsManager.h"
#include "sdk/core/container/IServiceLocator.h"

namespace tarvel
{

void MediationManagerModuleInstaller::Install()
{
    IServiceLocator& locator = ServiceLocator();
    locator.Bind<BannerController>().AsSingleton<BannerController>();
    locator.Bind<InterstitialController>().AsSingleton<InterstitialController>();
    locator.Bind<RewardedVideoController>().AsSingleton<RewardedVideoController>();
    locator.Bind<IMediationAdsManager>().AsSingleton<MediationAdsManager>();
}

}  // namespace tarvel
