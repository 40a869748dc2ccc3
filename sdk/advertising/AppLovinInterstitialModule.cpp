/*
 * Names the shared full-screen logic for its retry log and turns a show request into a try-show
 * report followed by the SDK call.
 */
#include "sdk/advertising/AppLovinInterstitialModule.h"

namespace tarvel
{

AppLovinInterstitialModule::AppLovinInterstitialModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                                                       std::vector<std::string> adUnitIds,
                                                       std::shared_ptr<IRoutineRunner> routineRunner,
                                                       std::shared_ptr<AdvertisingSettings> settings)
    : AppLovinFullScreenModule("Interstitial", std::move(sdk), std::move(adUnitIds), std::move(routineRunner),
                               std::move(settings))
{
}

void AppLovinInterstitialModule::ShowInterstitial(std::string_view placement)
{
    // Must come first: the one-argument CreateAdActionParameters reads cachedPlacement, so a later
    // assignment would put the previous show's placement into this report.
    cachedPlacement = placement;
    Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Success));
    ShowAd(cachedPlacement);
}

}  // namespace tarvel
