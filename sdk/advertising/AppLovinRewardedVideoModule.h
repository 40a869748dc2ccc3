// AppLovinRewardedVideoModule: the mediation's RewardedVideo ads over the mediation SDK, with load retries
// over the module's ad units.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/advertising/AppLovinFullScreenModule.h"
#include "sdk/advertising/RewardedVideoModuleImplementor.h"

namespace tarvel
{

// Joins the rewarded module base to the SDK callbacks through AppLovinFullScreenModule. Unlike the
// interstitial module it gives OnReward a body, since the reward decides how the close is
// reported.
class AppLovinRewardedVideoModule final : public AppLovinFullScreenModule<RewardedVideoModuleImplementor>
{
public:
    AppLovinRewardedVideoModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                                std::vector<std::string> adUnitIds,
                                std::shared_ptr<IRoutineRunner> routineRunner = nullptr,
                                std::shared_ptr<AdvertisingSettings> settings = nullptr);

    // Covers the retry's current ad unit only, so the answer can change when a failed load moves
    // to another unit.
    bool IsVideoAvailable() const override { return IsAdReady(); }

    vendors::MediationAdFormat Format() const override { return vendors::MediationAdFormat::Rewarded; }
    void OnReward() override;

protected:
    // Protected, so outside code holding this type cannot call it directly and skip the base's own
    // entry point.
    void ShowVideoByVendor(std::string_view placement) override;
};

}  // namespace tarvel
