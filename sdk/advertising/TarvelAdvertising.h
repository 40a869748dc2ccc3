// TarvelAdvertising: the static ads facade the game shows every ad through. Without an advertising
// manager in the SDK container nothing is available and show, hide and lock calls only log.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "sdk/analytics/ads/AdActionResultType.h"
#include "sdk/core/settings/AdType.h"

namespace tarvel
{

class IAdvertisingManager;

class TarvelAdvertising
{
public:
    using ResultCallback = std::function<void(AdActionResultType)>;

    static constexpr std::string_view AdvertisingNotInitialisedMessage = "Advertising not initialised.";

    static bool IsAdAvailable(AdType adType, std::string_view placement);  // false, silently, without one
    static void ShowRewardVideo(std::string_view placement, ResultCallback callback = {});
    static void ShowInterstitialVideo(std::string_view placement, ResultCallback callback = {});
    static void DisplayBanner(std::string_view placement, ResultCallback callback = {});
    static void HideBanner(ResultCallback callback = {});
    static void LockAd(AdType adType, std::string_view reason);
    static void UnlockAd(AdType adType, std::string_view reason);
    static bool IsVideoAdsShowing();
    // Adds (enabled) or removes the types' bits in the advertising settings' active loading types.
    static void SetAdLoadingStatus(AdType adTypes, bool enabled);
    static std::string RewardPlacement();  // the placement last shown or asked for, per type
    static std::string InterstitialPlacement();
    static std::string BannerPlacement();
    static void ValidateIntegration();

    // Game events: a load, a show attempt, an opened or failed show, a click, a close with Success or
    // Skip, and the reward of a fully watched rewarded video.
    static engine::Event<AdType>& OnAdLoaded();
    static engine::Event<AdType>& OnAdTryShow();
    static engine::Event<AdType>& OnAdOpened();
    static engine::Event<AdType>& OnAdClosed();
    static engine::Event<AdType>& OnAdClicked();
    static engine::Event<AdType>& OnAdShowFailed();
    static engine::Event<>& OnRewardedVideoAdRewarded();

    // The manager bound as IAdvertisingManager in Tarvel::ServiceLocator, looked up until found, then kept.
    static std::shared_ptr<IAdvertisingManager> Manager();

    // Tests only: forgets the kept manager (unsubscribing) and every game listener.
    static void Reset();
};

}  // namespace tarvel
