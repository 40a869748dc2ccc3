// AppLovinInterstitialModule: the mediation's Interstitial ads over the mediation SDK, with load retries over
// the module's ad units.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/advertising/AppLovinFullScreenModule.h"
#include "sdk/advertising/InterstitialModuleImplementor.h"

namespace tarvel
{

// Joins the interstitial module base to the SDK callbacks through AppLovinFullScreenModule, which
// supplies loading and the load, display, click and hide answers. What remains here is the format,
// the availability check and the show call.
class AppLovinInterstitialModule final : public AppLovinFullScreenModule<InterstitialModuleImplementor>
{
public:
    AppLovinInterstitialModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                               std::vector<std::string> adUnitIds,
                               std::shared_ptr<IRoutineRunner> routineRunner = nullptr,
                               std::shared_ptr<AdvertisingSettings> settings = nullptr);

    // Asks about the retry's current ad unit only; after a failed load that is already the next
    // unit in the list.
    bool IsInterstitialAvailable() const override { return IsAdReady(); }
    void ShowInterstitial(std::string_view placement) override;

    vendors::MediationAdFormat Format() const override { return vendors::MediationAdFormat::Interstitial; }
    // Defined because AppLovinModuleEvents leaves it pure; the callback raises no report for this
    // format.
    void OnReward() override {}
};

}  // namespace tarvel
