// MediationAdsManager: the mediation services of the build, started together, and the per-type
// controllers that show their ads. Rewarded videos and interstitials need the network.
#pragma once

#include <memory>
#include <vector>

#include "sdk/advertising/BannerController.h"
#include "sdk/advertising/IAdvertisingService.h"
#include "sdk/advertising/IMediationAdsManager.h"
#include "sdk/advertising/InterstitialController.h"
#include "sdk/advertising/RewardedVideoController.h"
#include "sdk/core/container/IResolvable.h"
#include "sdk/core/startup/ServicesInitializer.h"

namespace tarvel
{

// Declarations are enough here, since the header only holds a shared pointer to the analytics
// service; the source file includes the full types.
class IAnalyticsMediationAdsService;
class MediationAdsSettings;

// Owns its events and shares ownership of controllers and services. Listeners can be added to the
// events before Initialize, because the event objects live as long as the manager.
class MediationAdsManager final : public IMediationAdsManager, public IResolvable
{
public:
    ~MediationAdsManager() override;

    AdEvent& OnAdRequest() override { return onAdRequest_; }
    AdEvent& OnAdRespond() override { return onAdRespond_; }
    AdEvent& OnAdTryShow() override { return onAdTryShow_; }
    AdEvent& OnAdOpened() override { return onAdOpened_; }
    AdEvent& OnAdClosed() override { return onAdClosed_; }
    AdEvent& OnAdClicked() override { return onAdClicked_; }
    AdEvent& OnAdNeeded() override { return onAdNeeded_; }
    AdEvent& OnAdsFullyWatch() override { return onAdsFullyWatch_; }
    AdEvent& OnAdImpression() override { return onAdImpression_; }
    AdEvent& OnAdTryDestroy() override { return onAdTryDestroy_; }
    AdEvent& OnAdDestroy() override { return onAdDestroy_; }
    AdEvent& OnAdDestroyFailed() override { return onAdDestroyFailed_; }

    bool IsInitialized() const override { return initializer_.IsInitialized(); }
    // Run once, after ResolveDependencies: services_ and watches_ are only appended to and the
    // relays are added anew, so a second run would double them.
    engine::Routine Initialize() override;
    bool IsAdTypeEnabled(AdType adType) const override;
    std::string GetPlacementForAdType(AdType adType) const override;
    bool IsAdTypeAvailable(AdType adType, std::string_view placement) override;
    void TryShowAdByModule(AdType adType, std::string_view placement, std::function<void()> preShow,
                           ResultCallback callback) override;
    void TryHideAdByModule(AdType adType, ResultCallback callback) override;
    void ValidateIntegration() override;

    // These dereference without a check, so they are valid only after ResolveDependencies.
    BannerController& Banner() override { return *banner_; }
    InterstitialController& Interstitial() override { return *interstitial_; }
    RewardedVideoController& RewardedVideo() override { return *rewarded_; }

    void ResolveDependencies(IServiceLocator& serviceLocator) override;

    // Tests and the desktop game: whether the device has a network connection.
    static void SetReachabilityProbe(std::function<bool()> probe);
    static bool IsNetworkReachable();

private:
    // Defined in the source file, which is enough because the template is private and used only
    // there.
    template <class TController>
    void Forward(TController& controller);

    // Not owned. While null, Initialize uses the global locator.
    IServiceLocator* serviceLocator_ = nullptr;
    // Either the container's instances or private ones made by ResolveDependencies.
    std::shared_ptr<BannerController> banner_;
    std::shared_ptr<InterstitialController> interstitial_;
    std::shared_ptr<RewardedVideoController> rewarded_;
    // Stays null when no analytics service is bound; the init reports are then skipped.
    std::shared_ptr<IAnalyticsMediationAdsService> analytics_;
    // Just the services the current platform supports, in the order the container returned them.
    std::vector<std::shared_ptr<IAdvertisingService>> services_;
    // Pairs each watched service with the id of the listener added to it, which the destructor
    // needs to remove it.
    std::vector<std::pair<std::shared_ptr<IInitializable>, engine::ListenerId>> watches_;
    ServicesInitializer initializer_;
    // Each receives the events of all three controllers, told apart by the ad type argument.
    AdEvent onAdRequest_, onAdRespond_, onAdTryShow_, onAdOpened_, onAdClosed_, onAdClicked_, onAdNeeded_,
        onAdsFullyWatch_, onAdImpression_, onAdTryDestroy_, onAdDestroy_, onAdDestroyFailed_;
};

}  // namespace tarvel
