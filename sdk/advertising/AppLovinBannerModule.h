// AppLovinBannerModule: the mediation's banner over the mediation SDK.
#pragma once

#include <memory>

#include "sdk/advertising/AppLovinModuleEvents.h"
#include "sdk/advertising/BannerModuleImplementor.h"
#include "vendors/mediation/IMediationSdk.h"

namespace tarvel
{

// Sits between two interfaces: the base class asks it to load and show, and the mediation service
// feeds it SDK callbacks. Both sides act on the same ad unit, which is fixed at construction.
class AppLovinBannerModule final : public BannerModuleImplementor, public AppLovinModuleEvents
{
public:
    // The runner and settings are handed to the base class unchanged, null included.
    AppLovinBannerModule(std::shared_ptr<vendors::IMediationSdk> sdk, std::string adUnitId,
                         std::shared_ptr<IRoutineRunner> routineRunner = nullptr,
                         std::shared_ptr<AdvertisingSettings> settings = nullptr);

    std::string ServiceName() const override { return "AppLovin"; }
    // Only asks the SDK; the show event is raised later, when OnDisplayed arrives. HideBanner and
    // OnHidden pair up in the same way.
    void ShowBanner() override { sdk_->ShowBanner(adUnitId_); }
    void HideBanner() override { sdk_->HideBanner(adUnitId_); }
    void DestroyBanner() override;

    vendors::MediationAdFormat Format() const override { return vendors::MediationAdFormat::Banner; }
    // Called by the service once the SDK has started successfully, so no load is asked for before
    // that.
    void Start() override { LoadAd(); }
    void OnLoaded(const std::string& creativeId, const std::string& network) override;
    void OnLoadFailed(int code, const std::string& message) override;
    void OnDisplayed() override { Invoke_OnAdShow(CreateAdActionParameters(AdActionResultType::Success)); }
    void OnDisplayFailed(int code, const std::string& message) override;
    void OnRevenuePaid(double revenue, const std::string& network) override;
    void OnClicked() override { Invoke_OnAdClick(CreateAdActionParameters(AdActionResultType::Success)); }
    // Banners grant no reward, so this is empty on purpose.
    void OnReward() override {}
    void OnHidden() override { Invoke_OnAdHide(CreateAdActionParameters(AdActionResultType::Success)); }

protected:
    void StartLoadingAd() override;

private:
    std::shared_ptr<vendors::IMediationSdk> sdk_;
    std::string adUnitId_;
};

}  // namespace tarvel
