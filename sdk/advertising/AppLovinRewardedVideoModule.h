// AppLovinRewardedVideoModule: the mediation's RewardedVideo ads over the mediation SDK, with load retries
// over the module's ad units.
#pragma once

#include <memory>

#include "engine/core/RoutineHandle.h"
#include "sdk/advertising/AppLovinLoadRetry.h"
#include "sdk/advertising/AppLovinModuleEvents.h"
#include "sdk/advertising/RewardedVideoModuleImplementor.h"
#include "vendors/mediation/IMediationSdk.h"

namespace tarvel
{

class AppLovinRewardedVideoModule final : public RewardedVideoModuleImplementor, public AppLovinModuleEvents
{
public:
    AppLovinRewardedVideoModule(std::shared_ptr<vendors::IMediationSdk> sdk,
                                std::vector<std::string> adUnitIds,
                                std::shared_ptr<IRoutineRunner> routineRunner = nullptr,
                                std::shared_ptr<AdvertisingSettings> settings = nullptr);
    ~AppLovinRewardedVideoModule() override;

    std::string ServiceName() const override { return "AppLovin"; }
    bool IsVideoAvailable() const override;

protected:
    void ShowVideoByVendor(std::string_view placement) override;

public:
    const AppLovinLoadRetry& Retry() const { return retry_; }

    vendors::MediationAdFormat Format() const override { return vendors::MediationAdFormat::Rewarded; }
    void Start() override { LoadAd(); }
    void OnLoaded(const std::string& creativeId, const std::string& network) override;
    void OnLoadFailed(int code, const std::string& message) override;
    void OnDisplayed() override;
    void OnDisplayFailed(int code, const std::string& message) override;
    void OnRevenuePaid(double revenue, const std::string& network) override;
    void OnClicked() override;
    void OnReward() override;
    void OnHidden() override;

protected:
    void StartLoadingAd() override;

private:
    std::shared_ptr<vendors::IMediationSdk> sdk_;
    std::vector<std::string> adUnitIds_;
    AppLovinLoadRetry retry_;
    engine::RoutineHandle reload_;
};

}  // namespace tarvel
