// AdvertisingManager: decides availability (no full-screen ad on screen, no lock reason, a ready ad),
// holds the lock reasons per ad type and the banner's wanted visibility, keeps the banner off during a
// full-screen ad, and hands every mediation event to ad analytics before raising its own.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "sdk/advertising/IAdvertisingManager.h"
#include "sdk/advertising/IMediationAdsManager.h"
#include "sdk/core/container/IResolvable.h"

namespace tarvel
{

class AdvertisingSettings;
class IAnalyticsMediationAdsService;

class AdvertisingManager final : public IAdvertisingManager, public IResolvable
{
public:
    static constexpr std::string_view kFullScreenAdLockReason = "FullScreenAdsShowing";

    AdvertisingManager();

    AdEvent& OnAdRequest() override { return onAdRequest_; }
    AdEvent& OnAdRespond() override { return onAdRespond_; }
    AdEvent& OnAdTryShow() override { return onAdTryShow_; }
    AdEvent& OnAdOpened() override { return onAdOpened_; }
    AdEvent& OnAdClosed() override { return onAdClosed_; }
    AdEvent& OnAdClicked() override { return onAdClicked_; }
    AdEvent& OnAdsFullyWatch() override { return onAdsFullyWatch_; }
    engine::Event<const IAdActionParams&>& OnAdNeeded() { return onAdNeeded_; }
    engine::Event<>& OnInitialized() { return onInitialized_; }

    IMediationAdsManager* MediationAdsManager() const override { return mediation_.get(); }
    bool IsInitialized() const override { return isInitialized_; }
    bool IsFullScreenAdShowing() const override;
    bool IsBannerShowing() const override;
    engine::Routine Initialize() override;
    bool IsAdTypeAvailable(AdType adType, std::string_view placement) override;
    std::string GetPlacementForAdType(AdType adType) const override;
    void TryShowAdByModule(AdType adType, std::string_view placement, ResultCallback callback) override;
    void TryHideAdByModule(AdType adType, ResultCallback callback) override;
    // Applied to each set bit of adType; None only warns.
    void LockAd(AdType adType, std::string_view reason) override;
    void UnlockAd(AdType adType, std::string_view reason) override;
    // The lock reasons held for one single-bit type, in the order taken.
    const std::vector<std::string>& LockReasons(AdType adType) const;

    void ResolveDependencies(IServiceLocator& serviceLocator) override;

private:
    void UpdateBannerVisibility();
    void Subscribe();

    std::map<AdType, std::vector<std::string>> lockAdReasons_;
    bool isNeedShowBanner_ = false;
    IServiceLocator* serviceLocator_ = nullptr;
    std::shared_ptr<AdvertisingSettings> advertisingSettings_;
    std::shared_ptr<IMediationAdsManager> mediation_;
    std::shared_ptr<IAnalyticsMediationAdsService> analyticsMediationAds_;
    bool subscribed_ = false;
    bool isInitialized_ = false;
    engine::Event<> onInitialized_;
    AdEvent onAdRequest_, onAdRespond_, onAdTryShow_, onAdOpened_, onAdClosed_, onAdClicked_,
        onAdsFullyWatch_, onAdNeeded_;
};

}  // namespace tarvel
