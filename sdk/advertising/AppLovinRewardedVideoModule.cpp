/*
 * Shows a rewarded video through the shared full-screen logic and turns the SDK's reward callback
 * into the fully-watched report.
 */
#include "sdk/advertising/AppLovinRewardedVideoModule.h"

namespace tarvel
{

AppLovinRewardedVideoModule::AppLovinRewardedVideoModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                                                         std::vector<std::string> adUnitIds,
                                                         std::shared_ptr<IRoutineRunner> routineRunner,
                                                         std::shared_ptr<AdvertisingSettings> settings)
    : AppLovinFullScreenModule("Rewarded", std::move(sdk), std::move(adUnitIds), std::move(routineRunner),
                               std::move(settings))
{
}

void AppLovinRewardedVideoModule::ShowVideoByVendor(std::string_view placement)
{
    // The placement is passed explicitly, so this report does not depend on cachedPlacement.
    Invoke_OnAdTryShow(CreateAdActionParameters(AdActionResultType::Success, placement));
    ShowAd(std::string(placement));
}

void AppLovinRewardedVideoModule::OnReward()
{
    // The EventAdsImplementor raiser sets isFullyWatched, which a later hide reads: with it a
    // rewarded video closes as Success, without it as Skip.
    Invoke_OnAdFullyWatch(CreateAdActionParameters(AdActionResultType::Success));
}

}  // namespace tarvel
