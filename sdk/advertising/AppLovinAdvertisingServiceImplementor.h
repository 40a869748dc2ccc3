// AppLovinAdvertisingServiceImplementor: the build's mediation service: starts the mediation SDK (consent,
// key, ad units) and, once it reports, starts its per-type modules; routes the SDK's callbacks to them.
#pragma once

#include <memory>
#include <vector>

#include "sdk/advertising/AppLovinModuleEvents.h"
#include "sdk/advertising/IAdvertisingService.h"
#include "sdk/core/startup/AbstractInitializable.h"
#include "vendors/mediation/IMediationSdk.h"

namespace tarvel
{

// Joins three roles in one object: the service that the mediation starts, the owner of the ad
// modules and the listener of the SDK. The SDK holds it by raw pointer from Initialize until the
// destructor clears that pointer.
class AppLovinAdvertisingServiceImplementor final : public AbstractInitializable,
                                                    public IAdvertisingService,
                                                    public vendors::IMediationSdkListener
{
public:
    // The SDK is shared with every module created later. It must not be null when Initialize or
    // ServiceVersion is called, since both use it unchecked.
    explicit AppLovinAdvertisingServiceImplementor(std::shared_ptr<vendors::IMediationSdk> sdk);
    ~AppLovinAdvertisingServiceImplementor() override;

    // Modules of RewardedVideo, Interstitial and Banner, in that order, for the enabled ad types.
    void InstallModules();

    bool IsSupportedByCurrentPlatform() const override { return true; }
    std::string ServiceName() const override { return "AppLovin"; }
    std::string ServiceVersion() const override { return sdk_->Version(); }
    const std::vector<std::shared_ptr<EventAdsImplementor>>& SupportedAdsModules() const override
    {
        return supportedAdsModules_;
    }
    // Only logs how many modules were installed; it checks nothing and changes no state.
    void ValidateIntegration() override;
    void Initialize(bool isTrackingEnabled) override;

    void OnSdkInitialized(bool success) override;
    void OnAdLoaded(vendors::MediationAdFormat format, const std::string& adUnitId,
                    const std::string& creativeId, const std::string& network) override;
    void OnAdLoadFailed(vendors::MediationAdFormat format, const std::string& adUnitId, int code,
                        const std::string& message) override;
    void OnAdDisplayed(vendors::MediationAdFormat format, const std::string& adUnitId) override;
    void OnAdDisplayFailed(vendors::MediationAdFormat format, const std::string& adUnitId, int code,
                           const std::string& message) override;
    void OnAdRevenuePaid(vendors::MediationAdFormat format, const std::string& adUnitId, double revenue,
                         const std::string& network) override;
    void OnAdClicked(vendors::MediationAdFormat format, const std::string& adUnitId) override;
    void OnAdReceivedReward(vendors::MediationAdFormat format, const std::string& adUnitId) override;
    void OnAdHidden(vendors::MediationAdFormat format, const std::string& adUnitId) override;

private:
    // Null when no installed module has this format.
    AppLovinModuleEvents* ModuleFor(vendors::MediationAdFormat format) const;

    std::shared_ptr<vendors::IMediationSdk> sdk_;
    // Owns the modules; filled by InstallModules in step with moduleEvents_.
    std::vector<std::shared_ptr<EventAdsImplementor>> supportedAdsModules_;
    // Non-owning view of the same modules through their callback interface. An entry stays valid
    // only while its module is in supportedAdsModules_, so remove from both together.
    std::vector<AppLovinModuleEvents*> moduleEvents_;
    // Becomes true only on a successful report, after which further reports are ignored.
    bool isInitialized_ = false;
    // True from Initialize until the SDK's first report. It tells an expected report from a stray
    // one.
    bool isStarting_ = false;
};

}  // namespace tarvel
