// AppLovinFullScreenModule: what the mediation's interstitial and rewarded modules share over the
// mediation SDK: loading with retries over the module's ad units, and the load, display, revenue, click
// and hide answers. `Implementor` is the ad type's module base.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/RoutineHandle.h"
#include "sdk/advertising/AppLovinLoadRetry.h"
#include "sdk/advertising/AppLovinModuleEvents.h"
#include "vendors/mediation/IMediationSdk.h"

namespace tarvel
{

class AdvertisingSettings;
class IRoutineRunner;

template <class Implementor>
class AppLovinFullScreenModule : public Implementor, public AppLovinModuleEvents
{
public:
    ~AppLovinFullScreenModule() override;

    std::string ServiceName() const override { return "AppLovin"; }
    const AppLovinLoadRetry& Retry() const { return retry_; }

    void Start() override { this->LoadAd(); }
    void OnLoaded(const std::string& creativeId, const std::string& network) override;
    void OnLoadFailed(int code, const std::string& message) override;
    void OnDisplayed() override;
    void OnDisplayFailed(int code, const std::string& message) override;
    void OnRevenuePaid(double revenue, const std::string& network) override;
    void OnClicked() override;
    void OnHidden() override;

protected:
    // `kind` opens the retry log line ("Interstitial", "Rewarded").
    AppLovinFullScreenModule(std::string_view kind, std::shared_ptr<vendors::IMediationSdk> sdk,
                             std::vector<std::string> adUnitIds,
                             std::shared_ptr<IRoutineRunner> routineRunner,
                             std::shared_ptr<AdvertisingSettings> settings);

    void StartLoadingAd() override;
    bool IsAdReady() const { return sdk_->IsAdReady(this->Format(), retry_.CurrentAdUnit()); }
    void ShowAd(const std::string& placement)
    {
        sdk_->ShowAd(this->Format(), retry_.CurrentAdUnit(), placement);
    }

private:
    std::string_view kind_;
    std::shared_ptr<vendors::IMediationSdk> sdk_;
    AppLovinLoadRetry retry_;
    engine::RoutineHandle reload_;
};

}  // namespace tarvel
