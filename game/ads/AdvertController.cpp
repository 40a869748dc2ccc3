/*
 * Decides when ads may appear and passes permitted requests to TarvelAdvertising. OnCreate claims
 * the shared Instance and OnStart subscribes to the SDK's reward and close events. Those events,
 * not the show calls, move the timestamps that the cooldown gates compare with game time. A
 * rewarded request parks its callback until the reward event pays it. Purchases and the
 * rewarded-user mark live in SettingsStore, so they are read from there and not cached in the
 * component.
 */
#include "game/ads/AdvertController.h"

#include <string>

#include "engine/base/Log.h"
#include "engine/base/SettingsStore.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/remotes/InterAB.h"
#include "game/run/GameManager.h"
#include "game/upgrades/UpgradeManager.h"
#include "sdk/advertising/TarvelAdvertising.h"

namespace game
{

namespace
{
float Now()
{
    return engine::Time::TimeSinceStart();
}

bool ReadFlag(std::string_view key)
{
    // A missing key reads as 0, hence false; a stored value other than 1 is false too.
    return engine::SettingsStore::Current().GetInt(key, 0) == 1;
}

// Saved at once: a purchase or a watched video must survive the app being killed right after.
void WriteFlag(std::string_view key, bool value)
{
    engine::SettingsStore& store = engine::SettingsStore::Current();
    store.SetInt(key, value ? 1 : 0);
    store.Save();
}

std::string AdTypeName(tarvel::AdType adType)
{
    // Without a registered AdType enum the log shows the plain number in place of the name.
    if (const engine::EnumInfo* info = engine::TypeRegistry::FindEnum<tarvel::AdType>())
        return info->ToText(static_cast<int64_t>(adType));
    return std::to_string(static_cast<int>(adType));
}
}  // namespace

void AdvertController::Reflect(engine::TypeBuilder<AdvertController>& t)
{
    t.Name("game::AdvertController").Base<engine::Component>();
    t.Field("bannerPlacement", &AdvertController::bannerPlacement);
    t.Field("showBannerOnStart", &AdvertController::showBannerOnStart);
    t.Field("interstitialInitialDelay", &AdvertController::interstitialInitialDelay);
    t.Field("interstitialAttempt", &AdvertController::interstitialAttempt);
    t.Field("rewardedCooldown", &AdvertController::rewardedCooldown)
        .Tooltip("minimum time between rewarded payouts (s, game time); 0 = off");
    t.Method("ShowBanner", &AdvertController::ShowBanner);
    t.Method("HideBanner", &AdvertController::HideBanner);
    t.Method("BuyNoAds", &AdvertController::BuyNoAds);
    t.Method("BuyDoubleBooster", &AdvertController::BuyDoubleBooster);
    t.Method("ResetInterstitialCooldown", &AdvertController::ResetInterstitialCooldown);
}

void AdvertController::OnCreate()
{
    // A second controller destroys its whole game object and returns before touching Instance, so
    // the first one keeps its timers and pending reward.
    if (Instance && Instance.Get() != this)
    {
        engine::Object::Destroy(&GetGameObject());
        return;
    }
    Instance = this;
    startTime = Now();
}

void AdvertController::OnStart()
{
    // Both listeners capture this, so their ids are kept for OnDestroy to remove; a listener left
    // behind would call into a destroyed controller.
    rewardedListener_ = tarvel::TarvelAdvertising::OnRewardedVideoAdRewarded().Add([this] { OnRewarded(); });
    closedListener_ =
        tarvel::TarvelAdvertising::OnAdClosed().Add([this](tarvel::AdType type) { OnAdClosed(type); });
    subscribed_ = true;
    if (showBannerOnStart)
        ShowBanner();
}

void AdvertController::OnDestroy()
{
    // A controller destroyed before OnStart holds no valid ids and has nothing to remove.
    if (!subscribed_)
        return;
    tarvel::TarvelAdvertising::OnRewardedVideoAdRewarded().Remove(rewardedListener_);
    tarvel::TarvelAdvertising::OnAdClosed().Remove(closedListener_);
    subscribed_ = false;
}

bool AdvertController::NoAds() const
{
    return ReadFlag(NO_ADS_KEY);
}
void AdvertController::SetNoAds(bool value)
{
    WriteFlag(NO_ADS_KEY, value);
}
bool AdvertController::IsRewardedUser() const
{
    return ReadFlag(REWARDED_USER_KEY);
}
void AdvertController::SetIsRewardedUser(bool value)
{
    WriteFlag(REWARDED_USER_KEY, value);
}
bool AdvertController::DoubleBooster() const
{
    return ReadFlag(DOUBLE_BOOSTER_KEY);
}
void AdvertController::SetDoubleBooster(bool value)
{
    WriteFlag(DOUBLE_BOOSTER_KEY, value);
}

float AdvertController::interstitialCooldown() const
{
    // Read on each call, so a changed InterKD applies from the next check.
    return static_cast<float>(InterAB::InterKD);
}

bool AdvertController::IsInterstitialReady(std::string_view placement) const
{
    // Without the run there is no run count to gate on: never ready.
    if (!GameManager::Instance)
        return false;
    const float now = Now();
    // With startTime 10 and the default delay of 120, a check at 100 fails (90 < 120) and one at
    // 130 passes.
    if (now - startTime < interstitialInitialDelay)
        return false;
    // The initial -9999 lets the first check through for ordinary cooldowns, though no ad has
    // closed yet.
    if (now - lastInterstitialTime < interstitialCooldown())
        return false;
    // With the default 5, four attempts refuse (5 > 4) and the fifth passes.
    if (interstitialAttempt > static_cast<float>(GameManager::Attempts()))
        return false;
    return tarvel::TarvelAdvertising::IsAdAvailable(tarvel::AdType::Interstitial, placement);
}

bool AdvertController::ShowInterstitial(std::string_view placement)
{
    if (NoAds() || !IsInterstitialReady(placement))
        return false;
    // Showing does not restart the cooldown; OnAdClosed does that when the ad is dismissed.
    tarvel::TarvelAdvertising::ShowInterstitialVideo(placement);
    engine::Log::Info("[AdvertController] Показан интерстишл: " + std::string(placement));
    return true;
}

bool AdvertController::ForceShowInterstitial(std::string_view placement)
{
    if (NoAds() || !tarvel::TarvelAdvertising::IsAdAvailable(tarvel::AdType::Interstitial, placement))
        return false;
    tarvel::TarvelAdvertising::ShowInterstitialVideo(placement);
    engine::Log::Info("[AdvertController] Принудительный интерстишл: " + std::string(placement));
    return true;
}

// Reports only the two time gates, the start-up delay first. Zero therefore doesn't promise an ad:
// the run count, the no-ads flag or the SDK can still refuse. With a cooldown of 60 and a last
// close at 200, a call at 230 returns 30.
float AdvertController::InterstitialCooldownRemaining() const
{
    const float now = Now();
    if (now - startTime < interstitialInitialDelay)
        return interstitialInitialDelay - (now - startTime);
    if (now - lastInterstitialTime < interstitialCooldown())
        return interstitialCooldown() - (now - lastInterstitialTime);
    return 0.0f;
}

void AdvertController::ResetInterstitialCooldown()
{
    lastInterstitialTime = Now();
}

bool AdvertController::IsRewardedAvailable(std::string_view placement) const
{
    // The rewarded cooldown counts from the last payout.
    if (rewardedCooldown > 0.0f && Now() - lastRewardedTime < rewardedCooldown)
        return false;
    return tarvel::TarvelAdvertising::IsAdAvailable(tarvel::AdType::RewardedVideo, placement);
}

bool AdvertController::ShowRewarded(std::string_view placement, std::function<void()> onRewardGranted)
{
    // Stored before the SDK call, so a reward event raised during that call already finds it. The
    // true returned below means the request was passed on, not that the video was watched.
    pendingRewardCallback = std::move(onRewardGranted);
    tarvel::TarvelAdvertising::ShowRewardVideo(placement);
    engine::Log::Info("[AdvertController] Запущен ревард: " + std::string(placement));
    return true;
}

bool AdvertController::ShowRewarded(std::string_view placement)
{
    return ShowRewarded(placement, nullptr);
}

void AdvertController::OnRewarded()
{
    engine::Log::Info("[AdvertController] Ревард просмотрен — выдаём награду");
    SetIsRewardedUser(true);
    // The callback is taken out and the member cleared before it runs, so one request pays at most
    // once and a reward that itself calls ShowRewarded keeps its new callback.
    std::function<void()> reward = std::move(pendingRewardCallback);
    pendingRewardCallback = nullptr;
    // A payout also restarts the interstitial cooldown, so an interstitial doesn't follow straight
    // after a watched video.
    lastInterstitialTime = Now();
    lastRewardedTime = Now();
    if (reward)
        reward();
}

void AdvertController::OnAdClosed(tarvel::AdType adType)
{
    // AdType is tested as a bit mask, so a combined value that includes Interstitial counts as
    // well.
    if ((adType & tarvel::AdType::Interstitial) != tarvel::AdType::None)
        lastInterstitialTime = Now();
}

void AdvertController::ShowBanner()
{
    if (NoAds())
        return;
    tarvel::TarvelAdvertising::DisplayBanner(bannerPlacement);
    bannerShown = true;
}

void AdvertController::HideBanner()
{
    tarvel::TarvelAdvertising::HideBanner();
    bannerShown = false;
}

void AdvertController::BuyNoAds()
{
    // The flag is set before hiding, so later ShowBanner calls return early.
    SetNoAds(true);
    HideBanner();
}

void AdvertController::BuyDoubleBooster()
{
    SetDoubleBooster(true);
    // The purchase is saved even with no UpgradeManager present. With one, a turbine at level 1
    // gets an UpgradeTurbine call, while level 2 or higher is left alone.
    if (UpgradeManager* upgrades = UpgradeManager::Instance.Get(); upgrades && upgrades->TurbineLevel() < 2)
        upgrades->UpgradeTurbine();
}

void AdvertController::LockAd(tarvel::AdType adType, std::string_view reason)
{
    tarvel::TarvelAdvertising::LockAd(adType, reason);
    engine::Log::Info("[AdvertController] Реклама заблокирована: {0}, причина: {1}", AdTypeName(adType),
                      reason);
}

void AdvertController::UnlockAd(tarvel::AdType adType, std::string_view reason)
{
    tarvel::TarvelAdvertising::UnlockAd(adType, reason);
    engine::Log::Info("[AdvertController] Реклама разблокирована: {0}, причина: {1}", AdTypeName(adType),
                      reason);
}

}  // namespace game
