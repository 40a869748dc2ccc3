// AdvertController: the game's ad policy singleton: interstitial gates (start-up delay, remote cooldown,
// run count, no-ads), rewarded videos by placement with one pending reward, the menu banner and the
// persisted no-ads, rewarded-user and double-booster flags.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "sdk/core/settings/AdType.h"

namespace engine
{
template <class T>
class TypeBuilder;
}  // namespace engine

namespace game
{

class AdvertController : public engine::Component
{
public:
    static inline engine::Ref<AdvertController> Instance;  // the first live controller; empty when none
    static constexpr std::string_view NO_ADS_KEY = "NoAds";
    static constexpr std::string_view REWARDED_USER_KEY = "RewardedUser";
    static constexpr std::string_view DOUBLE_BOOSTER_KEY = "DoubleBooster";

    std::string bannerPlacement = "menu_banner";  // placement of the menu banner
    bool showBannerOnStart = false;               // show the banner when the controller starts
    float interstitialInitialDelay = 120.0f;      // no interstitial this long after creation (s, game time)
    float interstitialAttempt = 5.0f;             // minimum launched runs before interstitials
    float rewardedCooldown = 0.0f;  // minimum time between rewarded payouts (s, game time); 0 = off

    float lastInterstitialTime = -9999.0f;  // game time of the last interstitial close or rewarded payout (s)
    float lastRewardedTime = -9999.0f;      // game time of the last rewarded payout (s)
    float startTime = 0.0f;                 // game time at creation (s)
    bool bannerShown = false;

    // Persisted 0/1 flags, read every time, saved at once when written.
    bool NoAds() const;
    void SetNoAds(bool value);
    bool IsRewardedUser() const;
    void SetIsRewardedUser(bool value);
    bool DoubleBooster() const;
    void SetDoubleBooster(bool value);

    bool ShowInterstitial(std::string_view placement);
    bool ForceShowInterstitial(std::string_view placement);  // skips the time and run gates
    bool IsInterstitialReady(std::string_view placement) const;
    float InterstitialCooldownRemaining() const;  // (s)
    float interstitialCooldown() const;           // InterAB.InterKD (s)
    void ResetInterstitialCooldown();

    bool IsRewardedAvailable(std::string_view placement) const;
    bool IsRewardReady(std::string_view placement) const { return IsRewardedAvailable(placement); }
    // Replaces any pending reward; it is paid when the video reports its reward.
    bool ShowRewarded(std::string_view placement, std::function<void()> onRewardGranted);
    bool ShowRewarded(std::string_view placement);

    void ShowBanner();
    void HideBanner();
    bool IsBannerShown() const { return bannerShown; }

    void BuyNoAds();
    void BuyDoubleBooster();
    void LockAd(tarvel::AdType adType, std::string_view reason);
    void UnlockAd(tarvel::AdType adType, std::string_view reason);

    static void Reflect(engine::TypeBuilder<AdvertController>& t);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void OnRewarded();
    void OnAdClosed(tarvel::AdType adType);

    std::function<void()> pendingRewardCallback;
    engine::ListenerId rewardedListener_ = 0;
    engine::ListenerId closedListener_ = 0;
    bool subscribed_ = false;
};

}  // namespace game
